/*
 * Turns the hint JSON into checked records plus a list of problem messages, and keeps the result
 * of each file for the life of the process. hintCatalogueFile looks the path up in that store and,
 * on a miss, reads the file and hands the text to parseHintCatalogue. A bad record costs only
 * itself, while a syntax error or a missing list ends the parse with no hints.
 */
#include "game/services/hint_catalogue.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/json_source.h"

namespace th {

namespace {
constexpr int kScenePositions = 64;
constexpr int kHintsPerStage = 3;

std::string at(const eng::SourcePos& p) {
    return "hints.json:" + std::to_string(p.line) + ":" + std::to_string(p.col) + ": ";
}
}  // namespace

HintCatalogueResult parseHintCatalogue(const std::string& text) {
    HintCatalogueResult out;
    auto result = eng::parseJsonWithPositions(text);
    if (auto* err = std::get_if<eng::JsonParseError>(&result)) {
        out.problems.push_back(at(err->pos) + "expected valid JSON (" + err->message + ")");
        return out;
    }
    const eng::ParsedJson& parsed = std::get<eng::ParsedJson>(result);
    const auto& doc = parsed.value;
    if (!doc.is_object() || !doc.contains("hints") || !doc["hints"].is_array()) {
        out.problems.push_back(at(parsed.at("/hints")) + "expected an object with a \"hints\" list");
        return out;
    }
    const auto& list = doc["hints"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& r = list[i];
        std::string where = at(parsed.at("/hints/" + std::to_string(i))) + "record " + std::to_string(i);
        // The order of the tests matters: r[k] needs the key to exist, and get<int> throws on a
        // text value. `end` is exclusive, so kHintsPerStage = 3 accepts 0, 1 and 2.
        auto inRange = [&](const char* k, int end) {
            return r.contains(k) && r[k].is_number_integer() && r[k].get<int>() >= 0 && r[k].get<int>() < end;
        };
        auto isText = [&](const char* k) { return r.contains(k) && r[k].is_string(); };
        if (!r.is_object() || !inRange("stage", kScenePositions) || !inRange("hint", kHintsPerStage) || !isText("ja") ||
            !isText("en") || !isText("zh")) {
            out.problems.push_back(where + " needs \"stage\" (a scene position, 0 to 63), \"hint\" (0 to 2) and texts "
                                           "\"ja\", \"en\", \"zh\"");
            continue;
        }
        HintData h(r["stage"].get<int>(), r["hint"].get<int>(), r["ja"].get<std::string>(), r["en"].get<std::string>(),
                   r["zh"].get<std::string>());
        // Optional, unlike the other texts: a missing or non-text value is not reported and leaves
        // zhHant empty.
        if (r.contains("zh-Hant") && r["zh-Hant"].is_string()) h.zhHant = r["zh-Hant"].get<std::string>();
        bool duplicate = false;
        // The first record of a stage and hint pair wins. A plain scan is enough, since the range
        // checks allow at most 64 * 3 = 192 kept hints.
        for (auto& e : out.hints) duplicate = duplicate || (e.stage == h.stage && e.hint == h.hint);
        if (duplicate) {
            out.problems.push_back(where + " repeats stage " + std::to_string(h.stage) + " hint " + std::to_string(h.hint));
            continue;
        }
        out.hints.push_back(std::move(h));
    }
    // Tests the source list, not the kept hints: when every record was rejected, their own
    // messages already tell why.
    if (list.empty()) out.problems.push_back(at(parsed.at("/hints")) + "expected at least one hint");
    return out;
}

bool hintCatalogueFile(const std::string& path, HintCatalogueResult& out) {
    struct Parsed {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        HintCatalogueResult result;
    };
    static std::mutex lock;
    static std::map<std::string, Parsed> parsed;
    std::error_code ec;
    // Size and time are taken before the text is read. If the file is replaced in between, the
    // stored stamp is the old one, so the next call parses again.
    const auto size = std::filesystem::file_size(path, ec);
    // Skipped after a failed size query, because a successful time query would clear ec and hide
    // that failure.
    const auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
    // Held through reading and parsing, so a second thread asking for the same file waits and then
    // finds the stored result.
    std::lock_guard<std::mutex> guard(lock);
    if (!ec)
        if (auto it = parsed.find(path); it != parsed.end() && it->second.size == size && it->second.time == time) {
            out = it->second.result;
            return true;
        }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = parseHintCatalogue(ss.str());
    // Results with problems are stored too, so a broken file is not parsed again until it changes.
    // Without a valid size and time nothing is stored.
    if (!ec) parsed[path] = Parsed{size, time, out};
    return true;
}

}  // namespace th
