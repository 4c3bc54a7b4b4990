#pragma once
// The slot machine panel: three reels spin by themselves, each stop button stops one, and once all
// three are stopped the play is judged: every reel on the winning symbol wins; otherwise the next
// play starts by itself after `interval` seconds while plays remain, and the last lost play misses.
#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/puzzles/reel_ctrl.h"

namespace th {

class StageSlot;

class SlotGame : public eng::Component {
    ENG_TYPE(SlotGame, eng::Component)
public:
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Text> coinText;
    std::vector<eng::Ref<ReelCtrl>> reels;      // left to right
    std::vector<eng::Ref<eng::Button>> stopBtns; // same order
    eng::Ref<eng::Button> debugBtn;
    std::array<bool, 3> isDone{};
    int coinNum = 3;      // plays left, the running one counted until it is spent
    float interval = 2;   // seconds before a lost play restarts
    eng::Ref<StageSlot> stageSlot;

    void start() override;
    void judge();
    void OnClear();
    void OnGameOver();
    void restartGame();
    void updateCoinNum();
    eng::Routine autoRestart();

private:
    void stopPress(int i);
};

}  // namespace th
