/*
 * Gives brick stages their shared steps: binding the start button, handing the brick to the boy on
 * a drop, and starting after a delay. Nothing is bound here by itself, so a concrete stage calls
 * the bind methods and passes its own start rule.
 */
#include "game/stages/brick_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(BrickStageBase)
void BrickStageBase::describe(eng::TypeBuilder<BrickStageBase>& t) {
    t.field("boy", &BrickStageBase::boy, "the boy (drop target)");
    t.field("startBtn", &BrickStageBase::startBtn, "start button");
    t.field("renga_item", &BrickStageBase::renga_item, "the brick to pick up");
    t.field("hasRenga", &BrickStageBase::hasRenga, "the boy holds the brick");
    t.field("animator", &BrickStageBase::animator, "outcome animations");
    t.field("boyImage", &BrickStageBase::boyImage, "the boy's picture");
    t.field("boySprite", &BrickStageBase::boySprite, "the boy's picture variants");
    t.field("rengaImage", &BrickStageBase::rengaImage, "the brick in the boy's hands");
    t.method("PushStart", &BrickStageBase::PushStart);
    t.method("ShowStartBtn", &BrickStageBase::ShowStartBtn);
}

void BrickStageBase::resetStage() {
    world().log("called");
    // Cleared here so that a new try does not begin with the boy already holding the brick.
    hasRenga = false;
    StageBase::resetStage();
}

void BrickStageBase::ShowStartBtn() { kit::setShown(startBtn, true); }

void BrickStageBase::bindBrickToBoy(std::function<void()> then) {
    // The argument of the drop is ignored, so the kind of item is not checked here. The rule runs
    // last and can rely on hasRenga being true.
    kit::onDrop(this, boy, [this, then](int) {
        kit::logDrop(this, boy);
        giveBrickToBoy();
        kit::playSE("setitem");
        then();
    });
}

void BrickStageBase::bindStartBtn() { kit::bindStartBtn(this, startBtn, [this] { PushStart(); }); }

void BrickStageBase::startSoon(double ms) {
    kit::startSoon(this, ms, [this] { PushStart(); });
}

void BrickStageBase::giveBrickToBoy() {
    hasRenga = true;
    kit::changeSprite(boyImage, boySprite, 0);
    kit::jump(boyImage);
    // The picture is enabled before its hop, so the brick is visible while it moves.
    if (auto* img = rengaImage.get()) img->enabled = true;
    kit::jump(rengaImage);
    kit::consumeDragged();
}

}  // namespace th
