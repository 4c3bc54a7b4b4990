#pragma once
// The knob lock: four knobs, each tap turns one a quarter turn clockwise; with knobs 0 to 3 at
// positions 0, 1, 2, 3 the lock graphic goes and the panel closes 1.5 s later. The knobs stay
// live after that: meeting the answer again runs the unlock again.
#include <array>
#include <vector>

#include "engine/time/routine.h"
#include "game/puzzles/wheel_lock_panel.h"

namespace th {

class RotaryPuzzle : public WheelLockPanel {
    ENG_TYPE(RotaryPuzzle, WheelLockPanel)
public:
    static constexpr std::array<int, 4> answer{0, 1, 2, 3};

    std::vector<eng::ObjRef> puzzleKnobs;  // the pictures that turn, found on the buttons at start
    std::array<int, 4> knobIndex{};         // quarter turns, 0 to 3

    void start() override;
    void updateKnobs();
    void judge();
    eng::Routine unlock();

private:
    void turn(int i);
};

}  // namespace th
