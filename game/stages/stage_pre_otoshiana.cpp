/*
 * Extends the shared pit puzzle with a padlock, a key and a tutorial pointer. Taking the bar fires
 * the pointer's drag trigger, and the key removes the padlock. Once the lid is open the pointer
 * goes away and the play starts or the start button appears; PushStart then needs only open_Lid to
 * choose the ending.
 */
#include "game/stages/stage_pre_otoshiana.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StagePreOtoshiana)
void StagePreOtoshiana::describe(eng::TypeBuilder<StagePreOtoshiana>& t) {
    t.field("keyItem", &StagePreOtoshiana::keyItem, "the key");
    t.field("keyLock", &StagePreOtoshiana::keyLock, "the padlock the key opens");
    t.field("dummyStartBtn", &StagePreOtoshiana::dummyStartBtn, "start picture without function");
    t.field("preOtoshianaTutoAnm", &StagePreOtoshiana::preOtoshianaTutoAnm, "the tutorial pointer");
    t.method("FinishDragging", &StagePreOtoshiana::FinishDragging);
    t.fires("animator", {"otoshiana_clear", "otoshiana_miss"});
    t.fires("preOtoshianaTutoAnm", {"drag"});
}

void StagePreOtoshiana::start() {
    if (kit::hideStartBtn()) kit::setShown(dummyStartBtn, false);
    bindCommon();
    kit::onTap(this, Bar, [this] {
        kit::take(Bar, ID_BAR);
        kit::fire(preOtoshianaTutoAnm, "drag");
    });
    kit::onTap(this, keyItem, [this] { kit::take(keyItem, ID_KEY); });
    kit::onDrop(this, keyLock, [this](int id) {
        // A wrong item leaves the lock in place and the drag unfinished.
        if (id != ID_KEY) return;
        kit::playSE("setitem");
        kit::setShown(keyLock, false);
        // Ends the drag through the stage manager; without a manager the call does nothing.
        FinishDragging();
    });
}

void StagePreOtoshiana::FinishDragging() {
    if (auto* sm = StageManager::Instance()) sm->FinishDragging();
}

void StagePreOtoshiana::afterLidOpened() {
    // The pointer has done its work once the lid is off, so it is hidden before the start is
    // offered.
    kit::setShown(preOtoshianaTutoAnm, false);
    kit::startSoonOrShow(this, 500, startBtn, [this] { PushStart(); });
}

void StagePreOtoshiana::PushStart() {
    kit::fire(animator, open_Lid ? "otoshiana_clear" : "otoshiana_miss");
    kit::setShown(startBtn, false);
    kit::setShown(dummyStartBtn, false);
}

}  // namespace th
