#pragma once
// Test helpers for the network: the dev server run as a child process on a free loopback port,
// a scratch folder, and stepping a world until something happens.
#include <functional>
#include <string>

#include <sys/types.h>

namespace eng {
class World;
}

namespace th::test {

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    const std::string& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

// trickhouse-devserver --port PORT --root ROOT, stopped (SIGTERM) by the destructor.
class DevServer {
public:
    explicit DevServer(const std::string& root, int port = 0);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // GET on the server from the test (blocking; the test's own requests only).
    std::string get(const std::string& path) const;

private:
    pid_t pid_ = -1;
    int port_ = -1;
};

// A loopback port nothing listens on at the moment of the call.
int freeLoopbackPort();

// Steps the world one frame at a time (with a short real sleep, so worker threads get their turn)
// until `done` holds or `maxSeconds` of real time have passed. Returns whether `done` held, and
// reports the longest single World::step in `longestStepMs`.
bool stepUntil(eng::World& world, const std::function<bool()>& done, double maxSeconds, double* longestStepMs = nullptr);

}  // namespace th::test
