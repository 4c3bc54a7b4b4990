#pragma once
// The analytics events kept on disk until the collector has taken them, so a restart loses none
// and sends none twice. analytics.jsonl holds one event a line, each with its sequence number;
// analytics.state holds the installation's id, the highest number the collector has acknowledged
// and the highest number given out. At start-up the events after the acknowledged number are
// queued again and numbering goes on. The file stays small: acknowledged lines are trimmed once
// there are many, and a file that grows past its limit anyway (no collector, or one that never
// answers) is rotated to analytics.jsonl.1.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace th {

class AnalyticsJournal {
public:
    static constexpr size_t kTrimAfterAcked = 2000;          // acknowledged lines before a trim
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;     // rotate past this

    // Reads the folder's journal (no folder: nothing is kept). Returns the events not yet
    // acknowledged, oldest first; problems are described in `warning`.
    std::deque<nlohmann::json> open(const std::string& dataDir, std::string& warning);
    void close();

    // The next sequence number (numbers keep growing across runs).
    uint64_t nextSeq() { return ++lastSeq_; }
    const std::string& installId() const { return install_; }

    // Appends one event line; false when the file cannot be written.
    bool append(const nlohmann::json& line);
    // The collector has stored every event up to `seq` (`count` events of this batch).
    void acknowledge(uint64_t seq, size_t count);

    const std::string& filePath() const { return file_; }

private:
    void saveState();
    void trim();
    void rotate();
    std::string file_, stateFile_;
    std::string install_;
    uint64_t lastSeq_ = 0, acked_ = 0;
    size_t ackedLines_ = 0;  // lines in the file at or below `acked_`
    uintmax_t bytes_ = 0;
};

}  // namespace th
