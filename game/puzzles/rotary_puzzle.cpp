#include "game/puzzles/rotary_puzzle.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(RotaryPuzzle)
void RotaryPuzzle::describe(eng::TypeBuilder<RotaryPuzzle>& t) {
    t.field("puzzleKnobs", &RotaryPuzzle::puzzleKnobs, "the knob pictures that turn (filled at start)");
    t.field("knobIndex", &RotaryPuzzle::knobIndex, "each knob's position in quarter turns, 0 to 3");
    t.method("updateKnobs", &RotaryPuzzle::updateKnobs);
}

void RotaryPuzzle::start() {
    bindButtons([this](int i) { turn(i); });
    // Every object has a transform, so the button's own object is the one that turns.
    puzzleKnobs.clear();
    for (auto& b : puzzleBtns) puzzleKnobs.emplace_back(b.get() ? b->gameObject() : nullptr);
    updateKnobs();
}

void RotaryPuzzle::turn(int i) {
    if (i < 0 || i >= static_cast<int>(knobIndex.size())) return;
    knobIndex[i] = knobIndex[i] + 1 > 3 ? 0 : knobIndex[i] + 1;
    updateKnobs();
    judge();
}

void RotaryPuzzle::updateKnobs() {
    for (size_t k = 0; k < puzzleKnobs.size() && k < knobIndex.size(); ++k) {
        eng::GameObject* knob = puzzleKnobs[k].get();
        if (!knob) continue;
        // A world rotation (rotation here is clockwise on screen): what the parents turn comes off.
        float parents = 0;
        for (eng::GameObject* p = knob->parent(); p; p = p->parent()) parents += p->rect.rotation;
        knob->rect.rotation = 90.0f * knobIndex[k] - parents;
    }
}

void RotaryPuzzle::judge() {
    if (knobIndex == answer) world().scheduler().start(this, unlock());
}

eng::Routine RotaryPuzzle::unlock() {
    kit::setShown(redLampAndBolt.get(), false);
    co_await eng::WaitSeconds{1.5f};
    OnClear();
    hidePnl();
}

}  // namespace th
