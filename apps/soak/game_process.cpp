/*
 * Runs a child program over two pipes and trades text lines with it: send writes one command, then
 * takes lines through readLine until one of type ok or error comes. A positive pid_ stands for a
 * child not yet reaped, and reap is what resets it. After a Died or Hung answer the child may
 * still await reaping, so the caller must use finish or kill before the next start. describeStatus
 * puts the wait status from finish into words.
 */
#include "apps/soak/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

namespace soak {

GameProcess::~GameProcess() { kill(); }

bool GameProcess::start(const std::vector<std::string>& argv, const std::string& stderrFile, std::string& error) {
    // A game that dies between two commands makes the next write fail: that is its death, answered
    // as Died, not a signal that ends this process.
    ::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        // The child must drop its copy of toChild[1]: while it held that write end, closing in_ in
        // the parent would never show up as end of input on its standard input.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], err})
            if (fd > 2) ::close(fd);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    // Bytes left from an earlier child would otherwise be read as the answer to this one's first
    // command.
    buffer_.clear();
    return true;
}

bool GameProcess::readLine(std::string& line, double timeoutSeconds, bool& hung) {
    hung = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            hung = true;
            return false;
        }
        pollfd p{out_, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) continue;
        char buf[65536];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the child closed its output. A last piece without a newline stays in buffer_
        // and is not handed out.
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<size_t>(n));
    }
}

GameProcess::Answer GameProcess::send(const std::string& command, std::vector<nlohmann::json>& lines,
                                      double timeoutSeconds) {
    lines.clear();
    if (!running()) return Answer::Died;
    std::string text = command + "\n";
    for (size_t done = 0; done < text.size();) {
        ssize_t w = ::write(in_, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return Answer::Died;
        done += static_cast<size_t>(w);
    }
    for (;;) {
        std::string line;
        bool hung = false;
        // The timeout starts afresh for each line, so a long answer may take longer than
        // timeoutSeconds in total as long as lines keep coming.
        if (!readLine(line, timeoutSeconds, hung)) return hung ? Answer::Hung : Answer::Died;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) j = {{"type", "unparsed"}, {"text", line}};
        lines.push_back(j);
        std::string type = j.value("type", "");
        if (type == "ok") return Answer::Ok;
        if (type == "error") return Answer::Error;
    }
}

int GameProcess::reap(bool block) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r == pid_) {
        // Once reaped, the number may go to another process; clearing it keeps a later kill from
        // signalling that one.
        pid_ = -1;
        return status;
    }
    return -1;
}

int GameProcess::finish(double timeoutSeconds) {
    if (!running()) return 0;
    // End of input asks the child to leave. out_ stays open until it is gone, so its last writes
    // do not meet a closed pipe.
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = -1;
    while ((status = reap(false)) < 0 && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
    if (status < 0) {
        ::kill(pid_, SIGKILL);
        status = reap(true);
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    return status;
}

void GameProcess::kill() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    in_ = out_ = -1;
}

std::string describeStatus(int status, bool& crashed) {
    if (WIFEXITED(status)) {
        crashed = WEXITSTATUS(status) != 0;
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    crashed = true;
    // A child that finish had to kill ends up here too: SIGKILL gives "signal 9 (Killed)" and
    // counts as crashed.
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

}  // namespace soak
