/*
 * Finds letter wheels and clue words in the texts shown on screen and combines them into "until"
 * actions. learnPress records which display a press changes, learnClues gathers words from the
 * other texts, and expand matches word lengths to the row of wheels in view. splitUntil takes such
 * an action apart again for whoever runs it.
 */
#include "app/explore/letter_guide.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

bool upperWord(const std::string& s, size_t minLen, size_t maxLen) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// The '=' is sought backwards from the colon, so a display path may itself contain one. 6 is the
// length of "until ".
std::optional<TurnUntil> splitUntil(const std::string& action) {
    if (action.rfind("until ", 0) != 0) return std::nullopt;
    size_t colon = action.find(": ");
    size_t eq = action.rfind('=', colon);
    if (colon == std::string::npos || eq == std::string::npos || eq < 6) return std::nullopt;
    return TurnUntil{action.substr(6, eq - 6), action.substr(eq + 1, colon - eq - 1), action.substr(colon + 2)};
}

// Only texts present both before and after are compared. A second change, or one that is not a
// single capital to another, rules the press out.
bool LetterGuide::learnPress(const std::string& action, const ShownTexts& before, const ShownTexts& after) {
    if (wheels_.count(action) || action.rfind("tap ", 0) != 0) return false;
    std::string display;
    for (auto& [path, was] : before) {
        auto it = after.find(path);
        if (it == after.end() || it->second.text == was.text) continue;
        if (!display.empty() || !upperWord(was.text, 1, 1) || !upperWord(it->second.text, 1, 1)) return false;
        display = path;
    }
    if (display.empty()) return false;
    wheels_[action] = display;
    displays_.insert(display);
    return true;
}

bool LetterGuide::learnClues(const ShownTexts& shown) {
    bool added = false;
    for (auto& [path, r] : shown)
        if (!displays_.count(path) && upperWord(r.text, 2, 8)) added = words_.insert(r.text).second || added;
    return added;
}

std::vector<std::string> LetterGuide::expand(const std::string& action, const ShownTexts& shown) const {
    auto wheel = wheels_.find(action);
    if (wheel == wheels_.end() || words_.empty()) return {action};
    auto now = shown.find(wheel->second);
    if (now == shown.end()) return {action};
    // The row: every known wheel whose letter shows, left to right.
    std::vector<std::pair<float, std::string>> row;
    for (auto& [press, display] : wheels_)
        if (auto it = shown.find(display); it != shown.end()) row.push_back({it->second.x, display});
    // Sorted by x, with the path settling ties, so places stay the same from call to call.
    std::sort(row.begin(), row.end());
    size_t place = 0;
    while (place < row.size() && row[place].second != wheel->second) ++place;
    std::vector<std::string> out;
    bool fits = false;
    for (auto& word : words_) {
        if (word.size() != row.size()) continue;
        fits = true;
        // In a row of four, the clue LOCK gives the second wheel (place 1) the letter O.
        std::string want(1, word[place]);
        std::string turn = "until " + wheel->second + "=" + want + ": " + action;
        if (want != now->second.text && std::find(out.begin(), out.end(), turn) == out.end()) out.push_back(turn);
    }
    // An empty list means the wheel already shows what each fitting word wants; with no fitting
    // word the plain press stays on offer.
    if (!fits) return {action};
    return out;
}

}  // namespace app
