#pragma once
// The letter lock: four wheels over a fixed alphabet of 14 letters; each tap shows a wheel's next
// letter ("W" is followed by "A"). When the wheels spell the answer the lock graphics go, the wheels
// go dead and the panel closes 1.5 s later.
#include <array>
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "game/puzzles/wheel_lock_panel.h"

namespace th {

class WordPuzzle : public WheelLockPanel {
    ENG_TYPE(WordPuzzle, WheelLockPanel)
public:
    static const std::vector<std::string>& wordList();

    std::vector<eng::Ref<eng::Text>> puzzleTexts;  // the wheels' letters, found on the buttons at start
    eng::ObjRef LockObj;
    std::array<int, 4> wordIndex{};
    std::string answer = "TEST";  // the scene sets the word (at most four letters of the alphabet)

    void start() override;
    void updateBtnTexts();
    void judge();
    eng::Routine unlock();
    bool unlocked() const { return unlocked_; }

private:
    void step(int i);
    bool unlocked_ = false;
};

}  // namespace th
