/*
 * Offers two ways to put the same DVD to use. Dropped on the TV, it sets the scene and schedules
 * PushStart; dropped on the boy, it only fires "boyToTV", and FinishBoyToTV completes the job
 * later. Both ways clear the animator's "miss" flag before PushStart runs. The painting has to be
 * tapped down to uncover the disc.
 */
#include "game/stages/stage_tv2.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTV2)
void StageTV2::describe(eng::TypeBuilder<StageTV2>& t) {
    t.field("dvd", &StageTV2::dvd, "the DVD behind the painting");
    t.field("boySofa", &StageTV2::boySofa, "the boy on the sofa (drop target for the DVD)");
    t.field("mafiaTalk", &StageTV2::mafiaTalk, "the gangster film's speech");
    t.field("pictureOmote", &StageTV2::pictureOmote, "the painting's front (falls at the first tap)");
    t.field("picture", &StageTV2::picture, "the painting that falls");
    t.fires("animator", {"start", "boyToTV"});
    t.method("FinishBoyToTV", &StageTV2::FinishBoyToTV);
    t.method("MafiaDisabled", &StageTV2::MafiaDisabled);
}

void StageTV2::start() {
    // Only the second start button is hidden here, and the size check keeps the index valid when
    // the list is shorter.
    if (kit::hideStartBtn() && startBtn.size() > 1) kit::setShown(startBtn[1], false);
    kit::onTap(this, dvd, [this] { kit::take(dvd, ID_DVD); });
    kit::onDrop(this, tv, [this](int id) {
        if (id != ID_DVD) return;
        kit::playSE("setitem");
        if (auto* a = animator.get()) a->setBool("miss", false);
        ToggleSpriteActivation(StageState::Mafia);
        kit::consumeDragged();
        kit::startSoon(this, 0, [this] { PushStart(); });
    });
    kit::onDrop(this, boySofa, [this](int id) {
        if (id != ID_DVD) return;
        // The DVD is used up at once, so it cannot also be dropped on the TV while the boy is on
        // his way.
        kit::consumeDragged();
        kit::fire(animator, "boyToTV");
    });
    bindStartButtons([this] {
        kit::playSE("btn");
        PushStart();
    });
    // The tap handler outlives start(), so the flag is held by a shared pointer that the handler
    // owns a share of.
    auto fell = std::make_shared<bool>(false);
    kit::onTap(this, pictureOmote, [this, fell] {
        // Without this, each further tap would slide the painting down again.
        if (*fell) return;
        *fell = true;
        dropPicture();
    });
}

// The painting slides down the wall, with taps blocked while it falls.
void StageTV2::dropPicture() {
    kit::slideBlockingTouch(this, picture.get(), {0, 100}, 0.5f, eng::Ease::InCubic, [] {});
}

// Repeats the TV drop's setup without the sound and the consuming, which belong to the drop
// itself. It calls PushStart directly, with no scheduling.
void StageTV2::FinishBoyToTV() {
    if (auto* a = animator.get()) a->setBool("miss", false);
    ToggleSpriteActivation(StageState::Mafia);
    PushStart();
}

void StageTV2::ToggleSpriteActivation(StageState state) {
    bool mafia = state == StageState::Mafia;
    kit::changeSprite(boyImage, {mafia ? boyNormal : boyLaugh}, 0);
    kit::setShown(kuma, !mafia);
    kit::setShown(mafiaTalk, mafia);
}

void StageTV2::PushStart() {
    // Hidden first, so the start buttons cannot be pressed again once the play is under way.
    hideStartButtons();
    runStartButtonCallBack([this] {
        // The left button is searched by name and hidden only when hideStartBtn() is false.
        if (kit::hideStartBtn()) return;
        if (eng::GameObject* l = world().findByName("LBtn")) l->setActive(false);
    });
}

void StageTV2::MafiaDisabled() { kit::setShown(mafiaTalk, false); }

}  // namespace th
