#pragma once
// Code-lock wheels, read the way a player reads them. A button whose press steps one number shown
// on screen by a fixed amount (modulo 10) is a dial; the numbers a player can read elsewhere in the
// rooms are the clues. Instead of pressing a dial once at a time, the explorer turns it straight to
// each clue digit, so a three-wheel lock with three clues costs 4^3 states instead of 10^3. A clue
// digit written in the colour of a mark on a dial's button (a red 7 and the red circle wheel) is
// that dial's alone, as a player would read it.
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
    std::string colour;  // "#rrggbbff", the alpha left out
};
using ShownTexts = std::map<std::string, Readable>;
ShownTexts shownTexts(eng::World& w);

// Text path -> whole number (0 to 9999) it shows, of the readable texts.
using ShownNumbers = std::map<std::string, int>;
ShownNumbers shownNumbers(eng::World& w);
ShownNumbers numbersOf(const ShownTexts& texts);
// Every text below `root` that holds a whole number, shown or hidden (a TV picture not yet on).
ShownNumbers numbersBelow(eng::World& w, const std::string& root);
// The colours of the marks drawn on a button: every shown picture below it ("#rrggbbff").
std::set<std::string> markColours(eng::World& w, const std::string& path);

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
    // Learns the colour each text is written in (of `shownTexts`), to key clues to dials.
    void learnColours(const ShownTexts& texts);
    // Learns the colours of the marks on a dial's button (`markColours`).
    void markDial(const std::string& action, std::set<std::string> colours);
    // Learns which texts of the stage hold numbers, shown or not. While none of its digits has been
    // read, a number the stage still hides is taken for the clue: its dials wait for it instead of
    // being pressed through every digit.
    void learnStageNumbers(const ShownNumbers& all);
    bool isDial(const std::string& action) const { return dials_.count(action) != 0; }
    // The actions to offer for `action` in a state showing `shown`: the action itself, or, for a
    // dial while it shows its number and clues are known, one turn to each clue digit it is not on;
    // none for a dial while the stage's clue is still hidden.
    std::vector<std::string> expand(const std::string& action, const ShownNumbers& shown) const;
    const std::set<int>& clues() const { return clues_; }
    bool waitsForClue() const;
    size_t dials() const { return dials_.size(); }

private:
    struct Dial {
        std::string display;
        int step = 1;
        std::set<std::string> marks;  // colours of the marks on its button
    };
    std::set<int> cluesFor(const Dial& d) const;
    std::map<std::string, Dial> dials_;  // by press command
    std::set<std::string> displays_;
    std::set<int> clues_;
    std::map<int, std::set<std::string>> clueSources_;  // digit -> texts that showed it
    std::set<std::string> stageNumbers_;                // texts of the stage that held a number
    std::map<std::string, std::string> colours_;        // text -> the colour it is written in
};

}  // namespace app
