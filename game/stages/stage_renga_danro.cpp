#include "game/stages/stage_renga_danro.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/stages/stage_kit.h"

namespace th {

ENG_REGISTER(StageRengaDanro)
void StageRengaDanro::describe(eng::TypeBuilder<StageRengaDanro>&) {}

void StageRengaDanro::start() {
    if (kit::hideStartBtn()) kit::setShown(startBtn, false);
    kit::onTap(this, renga_item, [this] {
        kit::gainItem(ID_RENGA);
        kit::setShown(renga_item, false);
    });
    kit::onDrop(this, boy, [this](int) {
        kit::logDrop(this, boy);
        giveBrickToBoy();
        kit::playSE("setitem");
        if (kit::hideStartBtn()) {
            kit::hideGameUI();
            kit::later(this, 300, [this] { PushStart(); });
        }
    });
    kit::onTap(this, startBtn, [this] {
        kit::playSE("btn");
        PushStart();
    });
}

void StageRengaDanro::PushStart() {
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
