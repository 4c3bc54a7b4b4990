#pragma once
// Which language the game shows, decided from the system language tag each time it is needed.
#include <string>

namespace th {

// The system languages the game tells apart ("ja", "zh", "zh-Hans", "zh-Hant", ...).
enum class SystemLanguage { Japanese, Chinese, ChineseSimplified, ChineseTraditional, Other };
SystemLanguage systemLanguage(const std::string& tag);

// Scene texts and pictures: Japanese, Chinese (plain, Simplified or Traditional) or the scene's own.
enum class LanguageClass { Japanese, Chinese, Default };
LanguageClass languageClass(const std::string& tag);

// The same for the current world's platform (Default when there is none).
SystemLanguage currentSystemLanguage();
LanguageClass currentLanguageClass();

}  // namespace th
