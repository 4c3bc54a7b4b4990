/*
 * Counts taps and picks the trigger by comparing the count with FallNum.
 */
#include "game/stages/props/kanyo.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Kanyo)
void Kanyo::describe(eng::TypeBuilder<Kanyo>& t) {
    t.field("FallNum", &Kanyo::FallNum, "the tap that makes the plant fall (1 or less: the first)");
    t.field("TapNum", &Kanyo::TapNum, "the number of the next tap");
    t.method("Yurashi", &Kanyo::Yurashi);
    t.fires("", {"Yurashi", "YurashiOchi"});
}

void Kanyo::Yurashi() {
    // With FallNum 3, taps 1 and 2 sway and tap 3 fires YurashiOchi, as does each later tap.
    kit::fire(this, TapNum < FallNum ? "Yurashi" : "YurashiOchi");
    ++TapNum;
}

}  // namespace th
