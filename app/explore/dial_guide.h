#pragma once
// Code-lock wheels, read the way a player reads them. A button whose press steps one number shown
// on screen by a fixed amount (modulo 10) is a dial; the numbers a player can read elsewhere in the
// rooms are the clues. Instead of pressing a dial once at a time, the explorer turns it straight to
// each clue digit, so a three-wheel lock with three clues costs 4^3 states instead of 10^3.
//
// An action that turns a dial several steps is written "N* COMMAND" (the command run N times, each
// followed by its settle).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

// Every text a player can read now (drawn, on the screen, and at least a third of it not covered
// by a picture drawn after it): path -> its text, trimmed, and the x of its centre on the canvas.
struct Readable {
    std::string text;
    float x = 0;
};
using ShownTexts = std::map<std::string, Readable>;
ShownTexts shownTexts(eng::World& w);

// Text path -> whole number (0 to 9999) it shows, of the readable texts.
using ShownNumbers = std::map<std::string, int>;
ShownNumbers shownNumbers(eng::World& w);
ShownNumbers numbersOf(const ShownTexts& texts);

struct Repeat {
    int times = 1;
    std::string command;
};
Repeat splitRepeat(const std::string& action);
std::string repeated(int times, const std::string& command);

class DialGuide {
public:
    // Learns from one plain press that moved from `before` to `after`; true when it found a new dial.
    bool learnPress(const std::string& action, const ShownNumbers& before, const ShownNumbers& after);
    // Learns the digits readable now outside the dials' own displays; true when one is new.
    bool learnClues(const ShownNumbers& shown);
    bool isDial(const std::string& action) const { return dials_.count(action) != 0; }
    // The actions to offer for `action` in a state showing `shown`: the action itself, or, for a
    // dial while it shows its number and clues are known, one turn to each clue digit it is not on.
    std::vector<std::string> expand(const std::string& action, const ShownNumbers& shown) const;
    const std::set<int>& clues() const { return clues_; }
    size_t dials() const { return dials_.size(); }

private:
    struct Dial {
        std::string display;
        int step = 1;
    };
    std::map<std::string, Dial> dials_;  // by press command
    std::set<std::string> displays_;
    std::set<int> clues_;
    std::map<int, std::set<std::string>> clueSources_;  // digit -> texts that showed it
};

}  // namespace app
