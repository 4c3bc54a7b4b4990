#include "game/services/hint_catalogue.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace th {

HintCatalogueResult parseHintCatalogue(const std::string& text) {
    HintCatalogueResult out;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("hints") || !doc["hints"].is_array()) {
        out.problems.push_back("hints.json: expected an object with a \"hints\" list");
        return out;
    }
    const auto& list = doc["hints"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& r = list[i];
        std::string where = "hints.json: record " + std::to_string(i);
        auto isInt = [&](const char* k) { return r.contains(k) && r[k].is_number_integer() && r[k].get<int>() >= 0; };
        auto isText = [&](const char* k) { return r.contains(k) && r[k].is_string(); };
        if (!r.is_object() || !isInt("stage") || !isInt("hint") || !isText("ja") || !isText("en") || !isText("zh")) {
            out.problems.push_back(where + " needs \"stage\" and \"hint\" (whole numbers from 0) and texts \"ja\", \"en\", \"zh\"");
            continue;
        }
        HintData h(r["stage"].get<int>(), r["hint"].get<int>(), r["ja"].get<std::string>(), r["en"].get<std::string>(),
                   r["zh"].get<std::string>());
        bool duplicate = false;
        for (auto& e : out.hints) duplicate = duplicate || (e.stage == h.stage && e.hint == h.hint);
        if (duplicate) {
            out.problems.push_back(where + " repeats stage " + std::to_string(h.stage) + " hint " + std::to_string(h.hint));
            continue;
        }
        out.hints.push_back(std::move(h));
    }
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
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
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
    if (!ec) parsed[path] = Parsed{size, time, out};
    return true;
}

}  // namespace th
