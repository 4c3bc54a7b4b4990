// A local server for developing and testing the game, on loopback only:
//   GET  /remote-config              the remote configuration, ROOT/remote_config.json
//   GET  /remote-config/NAME         another one, ROOT/remote_config/NAME.json
//   GET  /myAppAd/PAGE[?lang=ja&..]  promotion replies, ROOT/myAppAd/PAGE.json (PAGE.ja.json for lang=ja);
//                                    "{server}" in them becomes this server's address
//   GET  /pictures/FILE              promotion pictures, ROOT/pictures/FILE
//   GET  /movies/FILE                promotion videos, ROOT/movies/FILE
//   POST /analytics                  an analytics collector: {"install","events":[...]} is appended
//                                    to ROOT/analytics_received.jsonl, one event a line; an event
//                                    already stored (same install and seq) is not stored again
//   GET  /analytics                  what the collector has stored, as a JSON array
//   GET  /devserver/requests         every request seen so far: [{"method","path","query"}]
// A page of the game served from another port on this machine (scripts/web) may use all of it: a
// request from a loopback origin gets that origin back in Access-Control-Allow-Origin, and OPTIONS
// answers the preflight of its posts. Pages from anywhere else get no such header.
// Usage: trickhouse-devserver --port N --root DIR   (port 0 picks a free one). Prints
// "listening on 127.0.0.1:PORT" once it accepts connections; SIGINT or SIGTERM stop it.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <pthread.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A name taken from a request names a file only when it is plain: letters, digits, '.', '_', '-',
// not starting with a dot (so no "..", no hidden files, no separators).
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 128 || s[0] == '.') return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

bool readFile(const fs::path& p, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in);
}

std::string contentTypeOf(const fs::path& p) {
    std::string ext = p.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

void serveFile(httplib::Response& res, const fs::path& p) {
    std::string body;
    if (!readFile(p, body)) {
        res.status = 404;
        res.set_content(json{{"error", "not found"}}.dump(), "application/json");
        return;
    }
    res.set_content(body, contentTypeOf(p));
}

// "http://127.0.0.1:8080", "http://localhost", "https://[::1]:3000": a page served on this machine.
bool loopbackOrigin(const std::string& origin) {
    std::string rest;
    for (const char* scheme : {"http://", "https://"})
        if (origin.rfind(scheme, 0) == 0) rest = origin.substr(std::string(scheme).size());
    std::string port;
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h = host;
        if (rest.rfind(h, 0) != 0) continue;
        port = rest.substr(h.size());
        if (port.empty()) return true;
        if (port[0] != ':' || port.size() < 2 || port.size() > 6) return false;
        for (size_t i = 1; i < port.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(port[i]))) return false;
        return true;
    }
    return false;
}

void allowLoopbackPage(const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    res.set_header("Vary", "Origin");
    if (!loopbackOrigin(origin)) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    if (req.method == "OPTIONS") {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    }
}

std::string queryText(const httplib::Request& req) {
    std::string q;
    for (auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
    return q;
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            try {
                port = std::stoi(argv[++i]);
            } catch (...) {
                port = -1;
            }
        } else if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: trickhouse-devserver --port N --root DIR\n";
            return 2;
        }
    }
    if (port < 0 || port > 65535 || root.empty()) {
        std::cerr << "usage: trickhouse-devserver --port N --root DIR   (N from 0 to 65535)\n";
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << "trickhouse-devserver: " << root << " is not a folder\n";
        return 2;
    }
    const fs::path base = fs::absolute(root);

    // SIGINT and SIGTERM are taken by one thread that stops the server (the others never see them).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server svr;
    std::string serverBase;  // http://127.0.0.1:PORT, set once bound
    std::mutex mutex;  // the request list and the collector file
    json requests = json::array();
    svr.set_logger([&](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back({{"method", req.method}, {"path", req.path}, {"query", queryText(req)}});
    });
    svr.set_payload_max_length(16 * 1024 * 1024);
    svr.set_post_routing_handler(allowLoopbackPage);
    svr.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    svr.Get("/remote-config", [&](const httplib::Request&, httplib::Response& res) {
        serveFile(res, base / "remote_config.json");
    });
    svr.Get(R"(/remote-config/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (!plainName(name)) {
            res.status = 400;
            return;
        }
        serveFile(res, base / "remote_config" / (name + ".json"));
    });
    svr.Get(R"(/myAppAd/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::string page = req.matches[1];
        if (!plainName(page)) {
            res.status = 400;
            return;
        }
        fs::path dir = base / "myAppAd";
        if (req.get_param_value("lang") == "ja" && fs::exists(dir / (page + ".ja.json"), ec))
            serveFile(res, dir / (page + ".ja.json"));
        else
            serveFile(res, dir / (page + ".json"));
        // Replies name pictures and videos on this server, whatever port it got.
        for (size_t at; (at = res.body.find("{server}")) != std::string::npos;) res.body.replace(at, 8, serverBase);
    });
    svr.Get(R"(/movies/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (!plainName(name)) {
            res.status = 400;
            return;
        }
        serveFile(res, base / "movies" / name);
    });
    svr.Get(R"(/pictures/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (!plainName(name)) {
            res.status = 400;
            return;
        }
        serveFile(res, base / "pictures" / name);
    });
    // (install, seq) of every event stored, also by earlier runs of this server on the same root.
    std::set<std::pair<std::string, std::string>> received;
    {
        std::ifstream in(base / "analytics_received.jsonl");
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line, nullptr, false);
            if (e.is_object() && e.contains("install") && e.contains("seq"))
                received.insert({e.value("install", ""), e["seq"].dump()});
        }
    }
    svr.Post("/analytics", [&](const httplib::Request& req, httplib::Response& res) {
        json doc = json::parse(req.body, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
            res.status = 400;
            res.set_content(json{{"error", "expected {\"events\":[...]}"}}.dump(), "application/json");
            return;
        }
        std::string install = doc.value("install", "");
        std::lock_guard<std::mutex> lock(mutex);
        std::ofstream out(base / "analytics_received.jsonl", std::ios::app | std::ios::binary);
        for (auto& e : doc["events"]) {
            // A batch sent again after a lost reply or a restart: each event is stored once.
            if (!install.empty() && e.is_object() && e.contains("seq")) {
                if (!received.insert({install, e["seq"].dump()}).second) continue;
                e["install"] = install;
            }
            out << e.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        }
        if (!out) {
            res.status = 500;
            return;
        }
        res.set_content(json{{"stored", doc["events"].size()}}.dump(), "application/json");
    });
    svr.Get("/analytics", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        json all = json::array();
        std::ifstream in(base / "analytics_received.jsonl");
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line, nullptr, false);
            if (!e.is_discarded()) all.push_back(e);
        }
        res.set_content(all.dump(), "application/json");
    });
    svr.Get("/devserver/requests", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        res.set_content(requests.dump(), "application/json");
    });

    int bound = port == 0 ? svr.bind_to_any_port("127.0.0.1") : (svr.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        std::cerr << "trickhouse-devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    serverBase = "http://127.0.0.1:" + std::to_string(bound);
    std::thread([&svr, stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        svr.stop();
    }).detach();
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;
    bool ok = svr.listen_after_bind();
    return ok ? 0 : 1;
}
