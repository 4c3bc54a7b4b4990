/*
 * Accepts loopback connections one at a time on a background thread and answers them in the fault
 * mode chosen at construction. The accept loop hands a connection to serve and closes it
 * afterwards, so a reply cut short ends in a closed socket. Waits are split into short slices with
 * a look at the shared stop flag between them, which lets the destructor join the thread even in
 * the middle of a slow reply.
 */
#include "tests/game/support/misbehaving_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace th::test {

MisbehavingServer::MisbehavingServer(Way way, std::string body) : way_(way), body_(std::move(body)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 asks the system for a free port, and getsockname reads back which one it gave. If a
    // step fails, port_ stays -1 and no thread starts.
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 8) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

MisbehavingServer::~MisbehavingServer() {
    // The flag has to be set before the join, or run would never leave its loop, and the listening
    // socket is closed only once the thread has stopped using it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) close(listen_);
}

bool MisbehavingServer::pause(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (stop_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stop_;
}

bool MisbehavingServer::sendAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        if (stop_) return false;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE could end the test process.
        ssize_t n = send(fd, data, len, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

void MisbehavingServer::run() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int fd = accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        serve(fd);
        close(fd);
    }
}

void MisbehavingServer::serve(int fd) {
    // Read the request head (or give up after a moment); the answer does not depend on it.
    std::string head;
    for (int i = 0; i < 50 && head.find("\r\n\r\n") == std::string::npos && !stop_; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // The announced length is separate from the body, so a reply can promise more than it carries.
    auto reply = [](int status, const std::string& body, size_t announced) {
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
               "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
               std::to_string(announced) + "\r\n\r\n" + body;
    };
    switch (way_) {
        case Way::NoAnswer:
            while (pause(50)) {
                char c;
                // A non-blocking recv returns 0 only when the peer has closed; with nothing to
                // read it returns -1 and the wait goes on.
                if (recv(fd, &c, 1, MSG_DONTWAIT) == 0) return;  // the client hung up
            }
            return;
        case Way::Trickle: {
            std::string all = reply(200, R"({"ex_type":"2","app_ver":"trickled"})", 37);
            for (char c : all) {
                if (!sendAll(fd, &c, 1)) return;
                ++sent_;
                if (!pause(1000)) return;
            }
            return;
        }
        case Way::HugeBody: {
            const size_t total = 100u * 1024 * 1024;
            std::string h = reply(200, "", total);
            if (!sendAll(fd, h.data(), h.size())) return;
            std::vector<char> chunk(64 * 1024, ' ');
            chunk[0] = '{';
            // The total of 104857600 bytes divides into exactly 1600 chunks of 65536. Only the
            // first chunk opens with a brace; the rest are all spaces.
            for (size_t done = 0; done < total; done += chunk.size()) {
                if (!sendAll(fd, chunk.data(), chunk.size())) return;
                sent_ += static_cast<long long>(chunk.size());
                chunk[0] = ' ';
            }
            return;
        }
        case Way::Truncated: {
            std::string r = reply(200, R"({"ex_type":"2","app_)", 1000);
            sendAll(fd, r.data(), r.size());
            return;
        }
        case Way::Status500: {
            std::string r = reply(500, R"({"ex_type":"2"})", 15);
            sendAll(fd, r.data(), r.size());
            return;
        }
        case Way::Status429: {
            std::string r = reply(429, "{}", 2);
            sendAll(fd, r.data(), r.size());
            return;
        }
        case Way::Body: {
            std::string r = reply(200, body_, body_.size());
            sendAll(fd, r.data(), r.size());
            pause(200);  // let the client read before the close
            return;
        }
    }
}

}  // namespace th::test
