/*
 * Runs the plays of the machine from the first spent coin to the final result. Each stop press
 * halts one reel and sets its isDone mark, and the press that completes the marks has the reels
 * judged. A loss with plays left waits, spends the next play and restarts; a win or the last loss
 * starts a routine of the stage instead. The isDone marks also block the stop buttons until
 * restartGame clears them.
 */
#include "game/puzzles/slot_game.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"
#include "game/stages/stage_slot.h"

namespace th {

ENG_REGISTER(SlotGame)
void SlotGame::describe(eng::TypeBuilder<SlotGame>& t) {
    t.field("closeBtn", &SlotGame::closeBtn, "hides the panel");
    t.field("coinText", &SlotGame::coinText, "plays left, as \"x N\"");
    t.field("reels", &SlotGame::reels, "the reels, left to right");
    t.field("stopBtns", &SlotGame::stopBtns, "each reel's stop button, same order");
    t.field("debugBtn", &SlotGame::debugBtn, "developer control: restarts the reels without spending a play");
    t.field("isDone", &SlotGame::isDone, "which reels are stopped in this play");
    t.field("coinNum", &SlotGame::coinNum, "plays left");
    t.field("interval", &SlotGame::interval, "seconds before a lost play restarts");
    t.field("stageSlot", &SlotGame::stageSlot, "the stage told the result");
    t.method("restartGame", &SlotGame::restartGame);
}

void SlotGame::start() {
    for (size_t i = 0; i < stopBtns.size() && i < isDone.size(); ++i)
        if (auto* b = stopBtns[i].get())
            b->onClick().where([this, i](const eng::Unit&) { return !isDone[i]; }).subscribe(this, [this, i](const eng::Unit&) {
                stopPress(static_cast<int>(i));
            });
    if (auto* b = debugBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { restartGame(); });
    if (auto* b = closeBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { gameObject()->setActive(false); });
    --coinNum;  // the first play is spent as the machine starts
    updateCoinNum();
}

void SlotGame::stopPress(int i) {
    // An empty reel entry is still marked as stopped, so the play can end, but judge then counts
    // it as lost.
    if (i < static_cast<int>(reels.size()))
        if (ReelCtrl* r = reels[i].get()) r->stopReel();
    isDone[i] = true;
    kit::playSE("setitem");
    for (bool done : isDone)
        if (!done) return;
    // Judged at once: the result rests on the stop steps while the reels may still glide.
    if (auto* b = closeBtn.get()) b->interactable = false;
    judge();
}

void SlotGame::judge() {
    for (auto& r : reels)
        if (!r.get() || !r->judge()) {
            OnGameOver();
            return;
        }
    OnClear();
}

void SlotGame::OnClear() {
    world().log("クリアしました！");
    if (StageSlot* s = stageSlot.get()) world().scheduler().start(s, s->SlotClear());
}

void SlotGame::OnGameOver() {
    // The running play is already off the count. Starting from 3, the losses find 2, 1 and 0 here,
    // so the third one ends the game.
    if (coinNum <= 0) {
        world().log("ゲームオーバー！");
        if (StageSlot* s = stageSlot.get()) world().scheduler().start(s, s->SlotGameOver());
        return;
    }
    world().log("再挑戦");
    world().scheduler().start(this, autoRestart());
}

eng::Routine SlotGame::autoRestart() {
    co_await eng::WaitSeconds{interval};
    // Spent after the wait, so the text keeps the old count until the reels start again.
    --coinNum;
    updateCoinNum();
    restartGame();
}

// Reverses what the stop presses did. Clearing isDone is what lets the stop buttons through again;
// coinNum is left to the caller.
void SlotGame::restartGame() {
    if (auto* b = closeBtn.get()) b->interactable = true;
    for (auto& r : reels)
        if (ReelCtrl* reel = r.get()) reel->isActive = true;
    isDone.fill(false);
}

void SlotGame::updateCoinNum() {
    if (auto* t = coinText.get()) t->text = "x " + std::to_string(coinNum);
}

}  // namespace th
