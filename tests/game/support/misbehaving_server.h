#pragma once
// A loopback HTTP server that answers badly on purpose, one way per instance, for the failure
// tests of the game's requests. It runs on its own thread until destroyed.
#include <atomic>
#include <string>
#include <thread>

namespace th::test {

class MisbehavingServer {
public:
    enum class Way {
        NoAnswer,    // accepts and reads, never answers
        Trickle,     // a valid reply, one byte a second
        HugeBody,    // 200 with a 100 MB body
        Truncated,   // announces 1000 bytes, sends a few, closes
        Status500,   // 500 with a JSON object body
        Status429,   // 429, too many requests
        Body,        // 200 with the given body
    };
    explicit MisbehavingServer(Way way, std::string body = "");
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote-config"; }
    // Bytes of reply body written so far (the huge body stops when the client hangs up).
    long long bodyBytesSent() const { return sent_.load(); }

private:
    void run();
    void serve(int fd);
    bool sendAll(int fd, const char* data, size_t len);
    bool pause(int ms);  // false once stopping
    Way way_;
    std::string body_;
    int listen_ = -1;
    int port_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<long long> sent_{0};
    std::thread thread_;
};

}  // namespace th::test
