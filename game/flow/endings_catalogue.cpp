/*
 * Turns JSON text into checked tables of words and answers lookups from them. load reads the file
 * and logs what parse finds wrong; parse keeps the good entries and drops the bad ones, which lets
 * the lookups skip most type checks. A lookup tries the file's words first, then the built-in
 * ones, and picks the language last. Lookups also work when nothing was loaded.
 */
#include "game/flow/endings_catalogue.h"

#include "engine/scene/world.h"
#include "game/core/content_text.h"
#include "game/presentation/language.h"

namespace th {

using nlohmann::json;

namespace {

const json& builtIn() {
    static const json t = {
        {"total", {{"en", "{n} / {all} endings"}, {"ja", "エンディング {n} / {all}"}, {"zh", "结局 {n} / {all}"},
                   {"zh-Hant", "結局 {n} / {all}"}}},
        {"stage", {{"en", "Stage {n}"}, {"ja", "ステージ {n}"}, {"zh", "第{n}关"}, {"zh-Hant", "第{n}關"}}},
        {"found", {{"en", "{n} of {all} found"}, {"ja", "{all}こ中 {n}こ 発見"}, {"zh", "已发现 {n} / {all}"},
                   {"zh-Hant", "已發現 {n} / {all}"}}},
        {"clear", {{"en", "Clear"}, {"ja", "クリア"}, {"zh", "通关"}, {"zh-Hant", "通關"}}},
        {"ending", {{"en", "Ending {n}"}, {"ja", "エンディング {n}"}, {"zh", "结局 {n}"}, {"zh-Hant", "結局 {n}"}}},
        {"missing", {{"en", "Not found yet"}, {"ja", "まだ見つけていない"}, {"zh", "尚未发现"}, {"zh-Hant", "尚未發現"}}},
    };
    return t;
}

// zh-Hant is not required here because wordsIn can fall back to zh. The presence test comes before
// the indexing, as reading a missing key of a const json object is undefined.
bool isWords(const json& j) {
    if (!j.is_object()) return false;
    for (const char* l : {"en", "ja", "zh"})
        if (!j.contains(l) || !j[l].is_string()) return false;
    return true;
}

// The text of `lang` in a table of words; Traditional Chinese falls back to the Simplified text.
std::string wordsIn(const json& words, const std::string& lang, const std::string& otherwise) {
    if (auto it = words.find(lang); it != words.end() && it->is_string()) return it->get<std::string>();
    // Recurses one level at most, since the second call asks for zh. Any other missing language
    // ends at the English text.
    if (lang == "zh-Hant") return wordsIn(words, "zh", otherwise);
    return words.value("en", otherwise);
}

// Replaces every occurrence, searching from the start each time; this ends because the digits put
// in never contain a placeholder. "{n} of {all} found" with 3 and 5 becomes "3 of 5 found".
std::string fill(std::string s, int n, int all) {
    for (auto [key, v] : {std::pair{"{n}", n}, std::pair{"{all}", all}})
        for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, std::string(key).size(), std::to_string(v));
    return s;
}

}  // namespace

std::string endingsLanguage() {
    switch (currentLanguageClass()) {
        case LanguageClass::Japanese: return "ja";
        case LanguageClass::Chinese: return currentSystemLanguage() == SystemLanguage::ChineseTraditional ? "zh-Hant" : "zh";
        default: return "en";
    }
}

void EndingsCatalogue::load(eng::World& w) {
    std::string text;
    if (!readContentText(w, "endings.json", text)) {
        w.log("EndingsCatalogue: endings.json cannot be read; the collection names outcomes by number");
        return;
    }
    // Problems do not undo the load: the entries that passed stay in use.
    for (auto& p : parse(text)) w.log("EndingsCatalogue: " + p);
}

std::vector<std::string> EndingsCatalogue::parse(const std::string& text) {
    std::vector<std::string> problems;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test catches it and doc_ keeps its earlier content.
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return {"endings.json: expected an object with \"texts\" and \"stages\""};
    // Accepted entries are gathered apart from doc_, which is replaced as a whole at the end; a
    // second parse therefore does not merge with the first.
    json keep = json::object();
    if (doc.contains("texts") && doc["texts"].is_object()) {
        for (auto& [id, words] : doc["texts"].items()) {
            if (isWords(words)) keep["texts"][id] = words;
            else problems.push_back("endings.json: texts/" + id + " needs en, ja and zh texts");
        }
    }
    if (doc.contains("stages") && doc["stages"].is_object()) {
        for (auto& [stage, names] : doc["stages"].items()) {
            if (!names.is_object()) {
                problems.push_back("endings.json: stages/" + stage + " is not an object");
                // One bad stage is reported and passed over; the rest are still read.
                continue;
            }
            if (names.contains("clear")) {
                if (isWords(names["clear"])) keep["stages"][stage]["clear"] = names["clear"];
                else problems.push_back("endings.json: stages/" + stage + "/clear needs en, ja and zh texts");
            }
            if (names.contains("endings") && names["endings"].is_array()) {
                json list = json::array();
                for (size_t k = 0; k < names["endings"].size(); ++k) {
                    const json& e = names["endings"][k];
                    if (!isWords(e)) problems.push_back("endings.json: stages/" + stage + "/endings/" + std::to_string(k) +
                                                        " needs en, ja and zh texts");
                    // A bad entry leaves a null in its place so that later endings keep their
                    // index: good, bad, good is stored as good, null, good, and ending 2 still
                    // finds the third name.
                    list.push_back(isWords(e) ? e : json());
                }
                keep["stages"][stage]["endings"] = list;
            }
        }
    }
    doc_ = std::move(keep);
    return problems;
}

// The file can override single ids, and the others keep their built-in words. An id found in
// neither table is returned as it is, which makes a mistyped id visible on screen.
std::string EndingsCatalogue::text(const std::string& id, const std::string& lang, int n, int all) const {
    const json* words = nullptr;
    if (doc_.contains("texts") && doc_["texts"].contains(id)) words = &doc_["texts"][id];
    else if (builtIn().contains(id)) words = &builtIn()[id];
    if (!words) return id;
    return fill(wordsIn(*words, lang, id), n, all);
}

// Any negative ending means the clear. An ending beyond the list, or one stored as null by parse,
// gets the numbered text, counted from 1: ending 2 reads "Ending 3" in English.
std::string EndingsCatalogue::outcomeName(const std::string& stageName, int ending, const std::string& lang) const {
    if (doc_.contains("stages") && doc_["stages"].contains(stageName)) {
        const json& s = doc_["stages"][stageName];
        const json* words = nullptr;
        if (ending < 0 && s.contains("clear")) words = &s["clear"];
        else if (ending >= 0 && s.contains("endings") && ending < static_cast<int>(s["endings"].size()) &&
                 s["endings"][ending].is_object())
            words = &s["endings"][ending];
        if (words) return wordsIn(*words, lang, "");
    }
    return ending < 0 ? text("clear", lang) : text("ending", lang, ending + 1);
}

}  // namespace th
