/*
 * Turns letter wheels on button taps and opens the lock when they spell the answer. A tap goes
 * through step, which advances the wheel's index, redraws the letters and calls judge. The first
 * match sets unlocked_ and starts the timed unlock, after which judge returns at once.
 */
#include "game/puzzles/word_puzzle.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(WordPuzzle)
void WordPuzzle::describe(eng::TypeBuilder<WordPuzzle>& t) {
    t.field("puzzleTexts", &WordPuzzle::puzzleTexts, "the wheels' letters (filled at start)");
    t.field("LockObj", &WordPuzzle::LockObj, "the lock, hidden on unlock");
    t.field("wordIndex", &WordPuzzle::wordIndex, "each wheel's position in the alphabet");
    t.field("answer", &WordPuzzle::answer, "the word to spell, upper case, at most four letters");
    t.method("updateBtnTexts", &WordPuzzle::updateBtnTexts);
}

// The order here is the turning order, and wordIndex values are positions in this list, so
// changing it changes what a stored index shows.
const std::vector<std::string>& WordPuzzle::wordList() {
    static const std::vector<std::string> letters = {"A", "B", "D", "E", "H", "I", "K",
                                                     "L", "M", "O", "T", "U", "V", "W"};
    return letters;
}

void WordPuzzle::start() {
    bindButtons([this](int i) { step(i); });
    puzzleTexts.clear();
    for (auto& b : puzzleBtns) {
        eng::Text* t = nullptr;
        if (eng::Button* btn = b.get()) {
            t = btn->gameObject()->getComponent<eng::Text>();
            if (!t) t = btn->gameObject()->getComponentInChildren<eng::Text>(true);
        }
        // Added even when no text was found, so that entry i stays the letter of wheel i.
        puzzleTexts.emplace_back(t);
    }
    if (answer.size() > wordIndex.size())
        world().log("WordPuzzle: the answer \"" + answer + "\" has more letters than there are wheels; it cannot open");
    updateBtnTexts();
}

void WordPuzzle::step(int i) {
    if (i < 0 || i >= static_cast<int>(wordIndex.size())) return;
    kit::playSE("setitem");
    int n = static_cast<int>(wordList().size());
    // Wraps from 13, the last letter, back to 0.
    wordIndex[i] = wordIndex[i] + 1 >= n ? 0 : wordIndex[i] + 1;
    updateBtnTexts();
    judge();
}

void WordPuzzle::updateBtnTexts() {
    for (size_t i = 0; i < puzzleTexts.size() && i < wordIndex.size(); ++i)
        if (eng::Text* t = puzzleTexts[i].get()) t->text = wordList()[wordIndex[i]];
}

void WordPuzzle::judge() {
    // Only the answer's letters count; an answer longer than the wheels never matches.
    if (unlocked_ || answer.size() > wordIndex.size()) return;
    // For the answer "TO", wheel 0 must be at 10 and wheel 1 at 9, while wheels 2 and 3 may show
    // anything. An empty answer has nothing to compare and matches on the first tap.
    for (size_t k = 0; k < answer.size(); ++k)
        if (std::string(1, answer[k]) != wordList()[wordIndex[k]]) return;
    // Set before the routine starts, so a tap during its wait cannot start a second unlock.
    unlocked_ = true;
    world().scheduler().start(this, unlock());
}

eng::Routine WordPuzzle::unlock() {
    kit::setShown(redLampAndBolt.get(), false);
    kit::setShown(LockObj.get(), false);
    for (auto& b : puzzleBtns)
        if (eng::Button* btn = b.get()) btn->interactable = false;
    co_await eng::WaitSeconds{1.5f};
    OnClear();
    hidePnl();
}

}  // namespace th
