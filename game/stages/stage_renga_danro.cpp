/*
 * Lets the player take the brick and give it to the boy, which asks for the start after a delay of
 * 300; PushStart() then picks the clear or miss animation from the inherited hasRenga.
 */
#include "game/stages/stage_renga_danro.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageRengaDanro)
void StageRengaDanro::describe(eng::TypeBuilder<StageRengaDanro>& t) {
    t.fires("animator", {"renga_clear", "renga_miss"});
}

void StageRengaDanro::start() {
    kit::onTap(this, renga_item, [this] { kit::take(renga_item, ID_RENGA); });
    bindBrickToBoy([this] { startSoon(300); });
    bindStartBtn();
}

void StageRengaDanro::PushStart() {
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
