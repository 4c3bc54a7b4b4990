/*
 * Supplies film stages with their start buttons, a timed start and helpers registered by name. A
 * derived stage passes its own action to bindStartButtons and can hand a first step to
 * runStartButtonCallBack, which starts a routine on the world's scheduler. That routine runs the
 * step, moves the view one room left and fires "start", with waits in between.
 */
#include "game/stages/tv_film_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(TvFilmStageBase)
void TvFilmStageBase::describe(eng::TypeBuilder<TvFilmStageBase>& t) {
    t.field("startBtn", &TvFilmStageBase::startBtn, "[0] a decoy start button, [1] the working one");
    t.field("tv", &TvFilmStageBase::tv, "the TV (drop target for DVDs)");
    t.field("mafiaGun", &TvFilmStageBase::mafiaGun, "the gangster's gun on the TV picture");
    t.field("kuma", &TvFilmStageBase::kuma, "the bear film on the TV");
    t.field("animator", &TvFilmStageBase::animator, "stage animations (boolean \"miss\", trigger \"start\")");
    t.field("animatorMafiaGun", &TvFilmStageBase::animatorMafiaGun, "the gangster's gun (trigger \"gun\")");
    t.field("boyImage", &TvFilmStageBase::boyImage, "the boy's picture");
    t.field("boyNormal", &TvFilmStageBase::boyNormal, "the boy's normal face");
    t.field("boyLaugh", &TvFilmStageBase::boyLaugh, "the boy laughing");
    t.fires("animatorMafiaGun", {"gun"});
    t.method("GunShot", &TvFilmStageBase::GunShot);
    t.method("ChangeNextRoom", &TvFilmStageBase::ChangeNextRoom);
    t.method("ChangePreviousRoom", &TvFilmStageBase::ChangePreviousRoom);
    t.method("ChangeBoySprite", &TvFilmStageBase::ChangeBoySprite);
}

void TvFilmStageBase::GunShot() {
    kit::playSE("machinegun");
    kit::fire(animatorMafiaGun, "gun");
}

void TvFilmStageBase::ChangeNextRoom() {
    // Without a StageManager the room change is skipped.
    if (auto* sm = StageManager::Instance()) sm->changeRoom(DirType::R);
}

void TvFilmStageBase::ChangePreviousRoom() {
    if (auto* sm = StageManager::Instance()) sm->changeRoom(DirType::L);
}

void TvFilmStageBase::ChangeBoySprite(std::string sprite) { kit::changeSprite(boyImage, {sprite}, 0); }

void TvFilmStageBase::bindStartButtons(std::function<void()> working) {
    // The size checks allow a shorter list: with one entry the decoy is bound and the working
    // action is dropped.
    if (startBtn.size() > 0) kit::onTap(this, startBtn[0], [] {});
    if (startBtn.size() > 1) kit::onTap(this, startBtn[1], std::move(working));
}

void TvFilmStageBase::hideStartButtons() {
    for (auto& b : startBtn) kit::setShown(b, false);
}

void TvFilmStageBase::runStartButtonCallBack(std::function<void()> first) {
    world().scheduler().start(this, StartButtonCallBack(std::move(first)));
}

// Taking the callback by value keeps it in the coroutine's frame, so it outlives the caller. It
// must hold a callable, since calling an empty std::function throws. Counted from its return, the
// room changes after 1.0 s and "start" fires after 1.5 s.
eng::Routine TvFilmStageBase::StartButtonCallBack(std::function<void()> first) {
    first();
    co_await eng::WaitSeconds{1.0f};
    ChangePreviousRoom();
    co_await eng::WaitSeconds{0.5f};
    kit::fire(animator, "start");
}

}  // namespace th
