/*
 * Has the player give the boy a brick and a rope, in either order, and picks the outcome from the
 * two flags this sets. giveRenga records the brick and schedules PushStart, while giveHimo records
 * the rope and waits for a brick if there is none yet. Each of them checks the other's flag, so
 * the brick is drawn in the hand or on the rope as fits. The key only makes the TV movable, which
 * matters because both items lie behind it.
 */
#include "game/stages/stage_tv_ura.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTVUra)
void StageTVUra::describe(eng::TypeBuilder<StageTVUra>& t) {
    t.field("boy", &StageTVUra::boy, "the boy (drop target for the brick and the rope)");
    t.field("startBtn", &StageTVUra::startBtn, "start button");
    t.field("renga_item", &StageTVUra::renga_item, "the brick behind the TV");
    t.field("himo_item", &StageTVUra::himo_item, "the rope behind the TV");
    t.field("key_item", &StageTVUra::key_item, "the key that lets the TV move");
    t.field("musubime", &StageTVUra::musubime, "the knot of the rope");
    t.field("himo_long", &StageTVUra::himo_long, "the long rope tied to the boy");
    t.field("renga_musubi", &StageTVUra::renga_musubi, "the brick tied to the rope");
    t.field("TVMoveColButton", &StageTVUra::TVMoveColButton, "tap area that moves the TV; enabled by the key");
    t.field("hasRenga", &StageTVUra::hasRenga, "the brick has been given");
    t.field("himo_set", &StageTVUra::himo_set, "the rope has been given");
    t.field("animator", &StageTVUra::animator, "outcome animations");
    t.field("boyImage", &StageTVUra::boyImage, "the boy's picture");
    t.field("boySprite", &StageTVUra::boySprite, "the boy's picture variants ([0]: holding out his hands)");
    t.field("rengaImage", &StageTVUra::rengaImage, "the brick in the boy's hand (drawn once given)");
    t.fires("animator", {"renga_clear", "renga_drop_miss", "renga_miss"});
}

void StageTVUra::start() {
    if (kit::hideStartBtn()) kit::setShown(startBtn, false);
    kit::onTap(this, renga_item, [this] { kit::take(renga_item, ID_RENGA); });
    kit::onTap(this, himo_item, [this] { kit::take(himo_item, ID_HIMO); });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_RENGA) giveRenga();
        else if (id == ID_HIMO) giveHimo();
    });
    kit::onTap(this, key_item, [this] {
        kit::take(key_item, ID_KEY);
        // The TV's tap area starts to respond only from here, so the key has to be taken first.
        if (auto* b = TVMoveColButton.get()) b->interactable = true;
    });
    kit::onStartTap(this, startBtn, [this] { PushStart(); });
}

void StageTVUra::giveRenga() {
    kit::playSE("setitem");
    hasRenga = true;
    kit::changeSprite(boyImage, boySprite, 0);
    kit::jump(boyImage);
    // With the rope already on, the brick appears tied to its end; otherwise it is drawn in the
    // boy's hand.
    if (himo_set) {
        kit::setShown(renga_musubi, true);
    } else if (auto* img = rengaImage.get()) {
        img->enabled = true;
        kit::jump(img->gameObject());
    }
    // Undoes the block that giveHimo puts on the button when the rope comes first.
    if (auto* b = startBtn.get()) b->interactable = true;
    kit::consumeDragged();
    // The flags are read when PushStart runs, so a rope given during this delay still turns the
    // miss into a clear.
    kit::startSoon(this, 300, [this] { PushStart(); });
}

// The rope goes round the boy, who steps to where its end hangs; the brick held in his hand, if
// any, is tied to that end.
void StageTVUra::giveHimo() {
    kit::playSE("setitem");
    himo_set = true;
    kit::changeSprite(boyImage, boySprite, 0);
    eng::GameObject* b = boyImage ? boyImage->gameObject() : nullptr;
    eng::GameObject* knot = renga_musubi.get();
    // Only x is taken from the knot: with the knot at x = 120 and the boy at (40, -30), he ends at
    // (120, -30).
    if (b && knot) b->setWorldPosition({knot->worldPosition().x, b->worldPosition().y});
    kit::setShown(musubime, true);
    kit::setShown(himo_long, true);
    // The brick leaves the hand before the tied one is shown, so it is never drawn in both places.
    if (auto* img = rengaImage.get()) img->enabled = false;
    kit::setShown(renga_musubi, hasRenga);
    kit::consumeDragged();
    // PushStart tests the rope first and would fire "renga_clear" for a rope with no brick.
    // Disabling the button holds the start back until giveRenga enables it.
    if (!hasRenga)
        if (auto* s = startBtn.get()) s->interactable = false;
}

void StageTVUra::PushStart() {
    // Rope gives "renga_clear", brick alone "renga_drop_miss", and neither "renga_miss".
    kit::fire(animator, himo_set ? "renga_clear" : hasRenga ? "renga_drop_miss" : "renga_miss");
    kit::setShown(startBtn, false);
}

void StageTVUra::resetStage() {
    world().log("called");
    // A brick remembered from the last try would make giveHimo show one tied to the rope before it
    // was given.
    hasRenga = false;
    StageBase::resetStage();
}

}  // namespace th
