#pragma once
// One game process driven over its line protocol: started with its standard input and output on
// pipes and its standard error in a file; a command is answered when its "ok" or "error" line
// arrives, and a process that says nothing for the timeout counts as hung.
#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace soak {

class GameProcess {
public:
    ~GameProcess();
    bool start(const std::vector<std::string>& argv, const std::string& stderrFile, std::string& error);
    bool running() const { return pid_ > 0; }

    enum class Answer { Ok, Error, Died, Hung };
    // Sends one command; `lines` gets every line up to and including the answer.
    Answer send(const std::string& command, std::vector<nlohmann::json>& lines, double timeoutSeconds);
    // Closes the input and waits for the end (killing it after the timeout); the wait status.
    int finish(double timeoutSeconds);
    void kill();

private:
    bool readLine(std::string& line, double timeoutSeconds, bool& hung);
    int reap(bool block);
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// "exit 0", "exit 3", "signal 11 (Segmentation fault)"; `crashed` is true for anything but exit 0.
std::string describeStatus(int status, bool& crashed);

}  // namespace soak
