/*
 * Stores analytics events as JSON lines beside a small state file and works out at start-up which
 * ones still have to be sent. open loads the state, then scans the lines and sorts them by the
 * acknowledged number; append and acknowledge keep up the counters that decide when trim or rotate
 * rewrites the file. open must come first: without it, or without a folder, the paths are empty
 * and nothing is written.
 */
#include "game/services/analytics_journal.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace th {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr uintmax_t kMaxStateBytes = 4096;

std::string newInstallId() {
    std::random_device rd;
    std::ostringstream s;
    s << std::hex;
    for (int i = 0; i < 4; ++i) s << static_cast<uint32_t>(rd());
    return s.str();
}

std::string dumpLine(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Replaces `path` with `text` in one step, so a crash leaves the old or the new file, never half.
bool writeWhole(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Zero stands for no usable number; real ones start at 1 because nextSeq adds before it returns.
uint64_t seqOf(const json& j) {
    auto it = j.find("seq");
    return it != j.end() && it->is_number_unsigned() ? it->get<uint64_t>() : 0;
}

}  // namespace

std::deque<json> AnalyticsJournal::open(const std::string& dataDir, std::string& warning) {
    close();
    std::deque<json> unsent;
    if (dataDir.empty()) return unsent;
    file_ = (fs::path(dataDir) / "analytics.jsonl").string();
    stateFile_ = (fs::path(dataDir) / "analytics.state").string();

    std::error_code ec;
    if (fs::is_regular_file(stateFile_, ec) && fs::file_size(stateFile_, ec) <= kMaxStateBytes) {
        std::ifstream in(stateFile_, std::ios::binary);
        json st = json::parse(in, nullptr, false);
        if (st.is_object()) {
            install_ = st.value("install", "");
            acked_ = st.value("acked", uint64_t{0});
            lastSeq_ = st.value("seq", uint64_t{0});
        } else {
            warning = "[Analytics] " + stateFile_ + " is unreadable; the events on disk are sent again";
        }
    }
    if (install_.empty()) install_ = newInstallId();

    std::ifstream in(file_, std::ios::binary);
    size_t bad = 0;
    for (std::string line; std::getline(in, line);) {
        bytes_ += line.size() + 1;
        json e = json::parse(line, nullptr, false);
        uint64_t seq = e.is_object() ? seqOf(e) : 0;
        if (seq == 0) {
            ++bad;  // a line cut short by a crash, or not ours
            continue;
        }
        // The state is not saved on each append, so the lines can be ahead of it: with 10 in the
        // state and 14 in the file, numbering goes on at 15.
        lastSeq_ = std::max(lastSeq_, seq);
        if (seq <= acked_) ++ackedLines_;
        else unsent.push_back(std::move(e));
    }
    if (bad) warning = "[Analytics] " + std::to_string(bad) + " unreadable lines in " + file_ + " are skipped";
    // Saved at once, so that a newly made install id is the same in the next run.
    saveState();
    return unsent;
}

void AnalyticsJournal::close() {
    file_.clear();
    stateFile_.clear();
    install_.clear();
    lastSeq_ = acked_ = 0;
    ackedLines_ = 0;
    bytes_ = 0;
}

bool AnalyticsJournal::append(const json& line) {
    // Having no folder counts as success, so the caller logs no write failure.
    if (file_.empty()) return true;
    if (bytes_ >= kMaxFileBytes) rotate();
    std::string text = dumpLine(line) + "\n";
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    if (!out.flush()) return false;
    bytes_ += text.size();
    return true;
}

void AnalyticsJournal::acknowledge(uint64_t seq, size_t count) {
    if (file_.empty() || seq <= acked_) return;
    acked_ = seq;
    ackedLines_ += count;
    // Saved before the trim: once acknowledged lines are gone, the state is what remembers their
    // numbers, and a crash in between leaves just lines that open skips.
    saveState();
    if (ackedLines_ >= kTrimAfterAcked) trim();
}

void AnalyticsJournal::saveState() {
    if (stateFile_.empty()) return;
    writeWhole(stateFile_, json{{"install", install_}, {"acked", acked_}, {"seq", lastSeq_}}.dump() + "\n");
}

// Keeps only the lines the collector has not acknowledged.
void AnalyticsJournal::trim() {
    std::ifstream in(file_, std::ios::binary);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        json e = json::parse(line, nullptr, false);
        if (e.is_object() && seqOf(e) > acked_) kept += line + "\n";
    }
    in.close();
    if (writeWhole(file_, kept)) {
        bytes_ = kept.size();
        ackedLines_ = 0;
    }
}

void AnalyticsJournal::rotate() {
    trim();
    if (bytes_ < kMaxFileBytes) return;
    std::error_code ec;
    // An earlier .1 file is replaced, and open reads only the main file, so unsent events moved
    // here are not queued again by a later run.
    fs::rename(file_, file_ + ".1", ec);
    bytes_ = 0;
    ackedLines_ = 0;
    saveState();  // the numbers given out so far are no longer all in the file
}

}  // namespace th
