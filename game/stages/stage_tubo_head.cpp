/*
 * Lets the player win by combining two results: the jar on the boy's head and the lid taken off
 * the floor. The cushion must be laid under the jar before the jar is tapped, or the tap loses the
 * play. No flags are kept for any of this; the handlers show and hide scene objects, and PushStart
 * reads the result back from what is active. Both the start button and dropping the bar on the lid
 * lead to PushStart.
 */
#include "game/stages/stage_tubo_head.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTuboHead)
void StageTuboHead::describe(eng::TypeBuilder<StageTuboHead>& t) {
    t.field("boy", &StageTuboHead::boy, "the boy (drop target for the jar)");
    t.field("startBtn", &StageTuboHead::startBtn, "start button");
    t.field("tuboCol", &StageTuboHead::tuboCol, "the jar standing on the shelf");
    t.field("cushionItem", &StageTuboHead::cushionItem, "the sofa cushion to pick up");
    t.field("barItem", &StageTuboHead::barItem, "the bar to pick up");
    t.field("cushionSetCol", &StageTuboHead::cushionSetCol, "the spot under the jar for the cushion");
    t.field("tuboItemGetCol", &StageTuboHead::tuboItemGetCol, "tap area to take the fallen jar");
    t.field("lid", &StageTuboHead::lid, "the floor lid; showing means closed");
    t.field("cushionUnderTubo", &StageTuboHead::cushionUnderTubo, "the cushion lying under the jar");
    t.field("boyTubo", &StageTuboHead::boyTubo, "the jar on the boy's head");
    t.field("boyTuboImage", &StageTuboHead::boyTuboImage, "its picture");
    t.field("animator", &StageTuboHead::animator, "jar and outcome animations");
    t.field("boyImage", &StageTuboHead::boyImage, "the boy's picture");
    t.field("boySprite", &StageTuboHead::boySprite, "the boy's picture variants");
    t.method("PushStart", &StageTuboHead::PushStart);
    t.fires("animator", {"cutionTubo", "miss_tuboWare", "tubodrop_gameover", "normal_miss", "tubo_clear", "jump_kaidan_miss"});
}

void StageTuboHead::start() {
    kit::onTap(this, tuboCol, [this] {
        eng::GameObject* cushion = cushionUnderTubo.get();
        // activeInHierarchy also demands active parents, so a cushion under a hidden parent counts
        // as not laid, just like a missing one.
        if (cushion && cushion->activeInHierarchy()) {
            kit::fire(animator, "cutionTubo");
        } else {
            kit::fire(animator, "miss_tuboWare");
            kit::hideGameUI();
        }
    });
    kit::onTap(this, tuboItemGetCol, [this] {
        kit::gainItem(ID_TUBOBIG);
        // The fallen jar's tap area is destroyed, so the jar cannot be picked up twice.
        if (auto* c = tuboItemGetCol.get()) world().destroy(c->gameObject());
    });
    kit::onTap(this, cushionItem, [this] {
        kit::gainItem(ID_CUSHION);
        if (auto* c = cushionItem.get()) world().destroy(c->gameObject());
    });
    kit::onTap(this, barItem, [this] {
        kit::gainItem(ID_BAR);
        if (auto* c = barItem.get()) world().destroy(c->gameObject());
        // Taking the bar also lets the fallen jar's area receive taps. The lookups are checked
        // because that area no longer exists once the jar has been taken.
        if (auto* c = tuboItemGetCol.get())
            if (auto* img = c->gameObject()->getComponent<eng::Image>()) img->raycastTarget = true;
    });
    kit::onDrop(this, cushionSetCol, [this](int id) {
        if (id != ID_CUSHION) return;
        kit::setShown(cushionUnderTubo.get(), true);
        // Hiding the drop spot keeps a second cushion drop from landing here.
        kit::setShown(cushionSetCol, false);
        kit::consumeDragged();
    });
    kit::onDrop(this, lid, [this](int id) {
        if (id != ID_BAR) return;
        kit::playSE("tanse");
        kit::setShown(lid, false);
        kit::consumeDragged();
        // The lid is already hidden when PushStart runs, so this path ends in one of the two
        // open-lid outcomes. The jar has to be on the boy's head before the delay runs out to
        // count.
        kit::startSoon(this, 300, [this] { PushStart(); });
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id != ID_TUBOBIG) return;
        kit::changeSprite(boyImage, boySprite, 0);
        kit::jump(boyImage);
        // Showing this object is what PushStart later reads as the jar being worn; the sprite
        // change and the jumps are only for the eye.
        kit::setShown(boyTubo.get(), true);
        kit::jump(boyTuboImage.get());
        kit::consumeDragged();
        kit::playSE("setitem");
    });
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
}

void StageTuboHead::PushStart() {
    // A missing lid counts as open, and in the next line a missing jar counts as not worn.
    bool lidClosed = lid && lid->gameObject()->activeInHierarchy();
    bool jarOnHead = boyTubo && boyTubo->activeInHierarchy();
    // Only an open lid with the jar worn gives "tubo_clear". For example, the bar used without the
    // jar gives "jump_kaidan_miss", and the jar worn with the lid closed gives
    // "tubodrop_gameover".
    const char* trigger = lidClosed ? (jarOnHead ? "tubodrop_gameover" : "normal_miss")
                                    : (jarOnHead ? "tubo_clear" : "jump_kaidan_miss");
    kit::fire(animator, trigger);
    kit::setShown(startBtn, false);
}

void StageTuboHead::resetStage() {
    world().log("called");
    StageBase::resetStage();
}

}  // namespace th
