/*
 * Decides whether a log line reads like a fault by searching it for fixed words, wherever they
 * stand in the line.
 */
#include "app/fault_lines.h"

#include <algorithm>
#include <cctype>

namespace app {

bool looksLikeFault(const std::string& line) {
    static const char* const kWords[] = {"cannot", "can't", "missing", "no receiver", "does not exist", "not set",
                                         "not found", "no stagemanager", "no object", "no such", "error", "fail",
                                         "invalid", "ignored", "refused", "unknown", "存在しない", "正しく",
                                         "できません"};
    std::string lower = line;
    // The words in the table must be lower case. Bytes from 0x80 up pass unchanged, which keeps
    // the UTF-8 Japanese phrases matchable.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
    for (const char* w : kWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace app
