#pragma once
// Letter-lock wheels, read the way a player reads them. A button whose press changes one single
// letter shown on screen (and nothing else that is readable) is a letter wheel; the upper-case
// words a player can read elsewhere in the rooms are the clues. The wheels of a lock stand in a
// row: a wheel is turned straight to the letter of each clue word (as long as the row) at its own
// place in the row, counted from the left.
//
// An action that turns a wheel to a letter is written "until DISPLAY=L: COMMAND" (the command run
// until the display shows L, each press followed by its settle).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/explore/dial_guide.h"

namespace app {

struct TurnUntil {
    std::string display;
    std::string letter;
    std::string command;
};
std::optional<TurnUntil> splitUntil(const std::string& action);

class LetterGuide {
public:
    static constexpr int kMaxTurns = 40;  // presses before a wheel that never shows the letter gives up

    // Learns from one plain press that moved from `before` to `after`; true when it found a new wheel.
    bool learnPress(const std::string& action, const ShownTexts& before, const ShownTexts& after);
    // Learns the words readable now outside the wheels' own displays; true when one is new.
    bool learnClues(const ShownTexts& shown);
    bool isWheel(const std::string& action) const { return wheels_.count(action) != 0; }
    // The actions to offer for `action`: the action itself, or, for a wheel while its row shows and
    // a clue word fits the row, one turn to that word's letter at the wheel's place.
    std::vector<std::string> expand(const std::string& action, const ShownTexts& shown) const;
    const std::set<std::string>& words() const { return words_; }
    size_t wheels() const { return wheels_.size(); }

private:
    std::map<std::string, std::string> wheels_;  // press command -> its letter display
    std::set<std::string> displays_;
    std::set<std::string> words_;
};

}  // namespace app
