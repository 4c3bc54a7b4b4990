/*
 * Sorts a system language tag into the few choices the game makes. The tag is normalised and
 * matched to a SystemLanguage, and languageClass folds that result into a coarser LanguageClass,
 * so both answers rest on one set of tests. The two functions for the current world read its
 * platform's tag on each call and store nothing.
 */
#include "game/presentation/language.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace th {

namespace {

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

SystemLanguage systemLanguage(const std::string& tag) {
    std::string t = lower(tag);
    if (t == "ja" || startsWith(t, "ja-")) return SystemLanguage::Japanese;
    if (t != "zh" && !startsWith(t, "zh-")) return SystemLanguage::Other;
    // Script subtags first, then the regions that imply one.
    if (t.find("-hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    if (t.find("-hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    // Regions are compared as whole tags: zh_TW becomes zh-tw and gives Traditional, while a bare
    // zh or an unlisted region falls through to plain Chinese.
    if (t == "zh-cn" || t == "zh-sg") return SystemLanguage::ChineseSimplified;
    if (t == "zh-tw" || t == "zh-hk" || t == "zh-mo") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

LanguageClass languageClass(const std::string& tag) {
    switch (systemLanguage(tag)) {
        case SystemLanguage::Japanese: return LanguageClass::Japanese;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return LanguageClass::Chinese;
        case SystemLanguage::Other: break;
    }
    return LanguageClass::Default;
}

SystemLanguage currentSystemLanguage() {
    eng::World* w = eng::World::current();
    return w ? systemLanguage(w->platform().language) : SystemLanguage::Other;
}

LanguageClass currentLanguageClass() {
    eng::World* w = eng::World::current();
    return w ? languageClass(w->platform().language) : LanguageClass::Default;
}

}  // namespace th
