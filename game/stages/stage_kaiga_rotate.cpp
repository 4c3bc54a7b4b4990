/*
 * Links a falling painting, a TV clue and a locked shelf to the weapon the boy ends up holding.
 * The remote control dropped on the TV shows TVWindow, two taps on the painting reveal its back,
 * and gun and scope pickups go through takeGunPart in the base class. A part accepted by the boy
 * goes to arm, which records currentState and schedules PushStart; PushStart turns that state into
 * the outcome trigger. currentState is therefore the one value that carries the result from the
 * drops to the ending.
 */
#include "game/stages/stage_kaiga_rotate.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageKaigaRotate)
void StageKaigaRotate::describe(eng::TypeBuilder<StageKaigaRotate>& t) {
    t.field("boy", &StageKaigaRotate::boy, "the boy (drop target)");
    t.field("TVCollision", &StageKaigaRotate::TVCollision, "the TV (drop target for the remote control)");
    t.field("startBtn", &StageKaigaRotate::startBtn, "start button");
    t.field("airGunCollision", &StageKaigaRotate::airGunCollision, "tap area of the air gun in the shelf");
    t.field("scope", &StageKaigaRotate::scope, "the scope on the back of the painting");
    t.field("pictureOmote", &StageKaigaRotate::pictureOmote, "the front of the painting");
    t.field("remoconCollision", &StageKaigaRotate::remoconCollision, "tap area of the remote control");
    t.field("pictureUra", &StageKaigaRotate::pictureUra, "the back of the painting");
    t.field("airGun", &StageKaigaRotate::airGun, "the air gun picture");
    t.field("remocon", &StageKaigaRotate::remocon, "the remote control picture");
    t.field("TVWindow", &StageKaigaRotate::TVWindow, "the TV picture that shows the code");
    t.field("picture", &StageKaigaRotate::picture, "the painting that falls and turns");
    t.field("animator", &StageKaigaRotate::animator, "outcome animations");
    t.field("boyImage", &StageKaigaRotate::boyImage, "the boy's picture");
    t.field("boySprite", &StageKaigaRotate::boySprite, "the boy's picture variants");
    t.field("pictureFell", &StageKaigaRotate::pictureFell, "the painting has fallen");
    t.field("currentState", &StageKaigaRotate::currentState, "what the boy holds: None, HasGun, HasScope");
    t.field("getGun", &StageKaigaRotate::getGun, "the air gun has been taken");
    t.field("getScope", &StageKaigaRotate::getScope, "the scope has been taken");
    t.field("_passLockPanelCtrl", &StageKaigaRotate::_passLockPanelCtrl, "the code lock panel");
    t.method("ChangeBoySprite", &StageKaigaRotate::ChangeBoySprite);
}

void StageKaigaRotate::start() {
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
    kit::onTap(this, remoconCollision, [this] {
        kit::gainItem(ID_REMOCON);
        kit::setShown(remocon.get(), false);
    });
    kit::onTap(this, scope, [this] {
        // The taken part's own flag comes first and the other part's flag second; the air gun tap
        // below passes them the other way round.
        takeGunPart(ID_SCOPE, getScope, getGun);
        kit::setShown(scope, false);
    });
    kit::onTap(this, airGunCollision, [this] {
        takeGunPart(ID_AIRGUN, getGun, getScope);
        kit::setShown(airGun.get(), false);
    });
    kit::onTap(this, pictureOmote, [this] { tapPicture(); });
    bindLockTap();
    kit::onDrop(this, TVCollision, [this](int id) {
        if (id != ID_REMOCON) return;
        kit::playSE("setitem");
        kit::setShown(TVWindow.get(), true);
        kit::consumeDragged();
    });
    kit::onDrop(this, boy, [this](int id) {
        // A scope is accepted only when the boy already has the gun; dropped earlier, it matches
        // no branch and is not consumed. The combined item skips that step and reaches HasScope
        // directly from None, with its own animation trigger.
        if (id == ID_AIRGUN) arm(State::HasGun, "setGun");
        else if (id == ID_SCOPE && currentState == State::HasGun) arm(State::HasScope, "setScope");
        else if (id == kAirGunWithScope) arm(State::HasScope, "setScopeGun");
    });
}

void StageKaigaRotate::arm(State state, const char* trigger) {
    kit::playSE("setitem");
    // The state is stored before the start is scheduled, because PushStart reads it when it runs.
    // A scope added to the gun before that moment therefore still improves the outcome.
    currentState = state;
    kit::consumeDragged();
    kit::fire(animator, trigger);
    kit::startSoon(this, 500, [this] { PushStart(); });
}

// First tap: the painting drops off its nail (taps blocked meanwhile). Second tap: it turns over
// and shows its back, where the scope is.
void StageKaigaRotate::tapPicture() {
    eng::GameObject* p = picture.get();
    if (!p) return;
    if (!pictureFell) {
        // Down the screen (canvas y grows downward).
        kit::slideBlockingTouch(this, p, {0, 100}, 0.5f, eng::Ease::InCubic, [this] {
            kit::playSE("tanse");
            // Set only when the slide ends, so the painting counts as hanging while it moves. The
            // touch block during the slide is what keeps a quick second tap from starting another
            // fall of 100 units.
            pictureFell = true;
        });
        return;
    }
    auto seq = std::make_unique<eng::Sequence>();
    // Going from a positive to a negative y scale squashes the painting flat and then mirrors it
    // top to bottom, which reads as turning over. The x scale keeps its current value.
    seq->append(eng::scaleTo(p, {p->rect.localScale.x, -0.7f}, 0.5f, eng::Ease::InExpo));
    // Inserted at 0.3 s from the start of the sequence, so the pictures change during the 0.5 s
    // turn; appended, the swap would wait until the turn was over. Hiding the front also removes
    // the tap area that leads here.
    seq->insert(0.3f, eng::delayedCall(0, [this] {
        kit::playSE("tanse");
        kit::setShown(pictureOmote, false);
        kit::setShown(pictureUra.get(), true);
    }));
    seq->target = p->handle();
    seq->hasTarget = true;
    // Ownership of the sequence passes to the tween player, so its target has to be set before
    // this call.
    world().tweens().play(std::move(seq));
}

void StageKaigaRotate::PushStart() {
    // The animator here is always on; the outcome follows what the boy holds.
    kit::fire(animator, kit::gunOutcome(currentState == State::HasScope, currentState == State::HasGun));
    kit::setShown(startBtn, false);
}

void StageKaigaRotate::ChangeBoySprite(std::string sprite) {
    kit::jump(boy);
    // changeSprite picks an entry from a list, so the single name is wrapped in a one-entry list
    // and index 0 selects it.
    kit::changeSprite(boyImage, {sprite}, 0);
}

}  // namespace th
