/*
 * Runs the dev server as a child process and reads the port it reports from its standard output
 * through a pipe. The port stays -1 if any step of the start fails, so tests ask running() before
 * they use url() or get(). Beside it stand a scratch folder, a search for a free port and a loop
 * that steps a world in real time while worker threads or the server do their part.
 */
#include "tests/game/support/dev_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/scene/world.h"
#include "trickhouse/build_paths.h"

namespace fs = std::filesystem;

namespace th::test {

// create_directory returns false for a folder that already exists, so an existing one is never
// taken over; another random name is tried, up to 100 times. If all fail the path stays empty and
// the destructor removes nothing.
TempDir::TempDir(const std::string& tag) {
    std::random_device rd;
    for (int i = 0; i < 100 && path_.empty(); ++i) {
        fs::path p = fs::temp_directory_path() / ("trickhouse-" + tag + "-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) path_ = p.string();
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

DevServer::DevServer(const std::string& root, int port) {
    int out[2];
    if (pipe(out) != 0) return;
    std::string bin = std::string(TRICKHOUSE_BIN) + "/trickhouse-devserver";
    std::string portText = std::to_string(port);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(bin.c_str(), bin.c_str(), "--port", portText.c_str(), "--root", root.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(127);
    }
    // While the parent held the write end too, read would never report the end of the output if
    // the child died early.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        return;
    }
    // Wait for "listening on 127.0.0.1:PORT".
    std::string line;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        // Waits in slices of 100 ms so that the ten-second limit is checked even when the child
        // prints nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[128];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    size_t colon = line.rfind(':');
    // A line ending in ":8080" gives port 8080: the last colon is used and atoi stops at the line
    // break.
    if (line.rfind("listening on", 0) == 0 && colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
}

DevServer::~DevServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting collects the child, so it is gone before the test continues.
        waitpid(pid_, &status, 0);
    }
}

std::string DevServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

std::string DevServer::get(const std::string& path) const {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(5, 0);
    auto res = cli.Get(path.c_str());
    // No answer and any status but 200 both give an empty string.
    return res && res->status == 200 ? res->body : "";
}

int freeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    addr.sin_port = 0;
    int port = -1;
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

bool stepUntil(eng::World& world, const std::function<bool()>& done, double maxSeconds, double* longestStepMs) {
    using Clock = std::chrono::steady_clock;
    auto until = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(maxSeconds * 1000));
    // Starts from the caller's value, so one variable can gather the maximum over several calls.
    double longest = longestStepMs ? *longestStepMs : 0;
    bool ok = false;
    // The condition is tested before the clock, so one that already holds returns true without a
    // step.
    while (!(ok = done()) && Clock::now() < until) {
        auto t0 = Clock::now();
        world.step(1.0f / 60.0f);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (longestStepMs) *longestStepMs = longest;
    return ok;
}

}  // namespace th::test
