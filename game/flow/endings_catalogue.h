#pragma once
// The words of the endings collection (content/endings.json): a short name for the clear and each
// ending of a stage, in English, Japanese and Chinese (zh, and zh-Hant in Traditional characters), and
// the card's own texts. A stage without
// names gets "Clear" and "Ending n".
//   {"texts": {"total": {...}, "stage": {...}, "found": {...}, "clear": {...}, "ending": {...},
//              "missing": {...}},
//    "stages": {"RengaStage": {"clear": {"en", "ja", "zh", "zh-Hant"}, "endings": [{...}, ...]}}}
// In a text, {n} and {all} stand for numbers.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace th {

class EndingsCatalogue {
public:
    // Reads content/endings.json; problems are logged and leave the built-in words.
    void load(eng::World& w);
    // From text; the problems found (none for a good file).
    std::vector<std::string> parse(const std::string& text);

    // "en", "ja", "zh" or "zh-Hant" (which falls back to the zh text).
    std::string text(const std::string& id, const std::string& lang, int n = 0, int all = 0) const;
    // The name of the clear (ending -1) or of ending k of the stage.
    std::string outcomeName(const std::string& stageName, int ending, const std::string& lang) const;

private:
    nlohmann::json doc_ = nlohmann::json::object();
};

// The language the collection speaks now: "ja", "zh", "zh-Hant" or "en".
std::string endingsLanguage();

}  // namespace th
