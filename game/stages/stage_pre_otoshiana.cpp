#include "game/stages/stage_pre_otoshiana.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "game/stages/stage_kit.h"

namespace th {

ENG_REGISTER(StagePreOtoshiana)
void StagePreOtoshiana::describe(eng::TypeBuilder<StagePreOtoshiana>& t) {
    t.field("keyItem", &StagePreOtoshiana::keyItem, "the key");
    t.field("keyLock", &StagePreOtoshiana::keyLock, "the padlock the key opens");
    t.field("dummyStartBtn", &StagePreOtoshiana::dummyStartBtn, "start picture without function");
    t.field("preOtoshianaTutoAnm", &StagePreOtoshiana::preOtoshianaTutoAnm, "the tutorial pointer");
    t.method("FinishDragging", &StagePreOtoshiana::FinishDragging);
}

void StagePreOtoshiana::start() {
    if (kit::hideStartBtn()) {
        kit::setShown(startBtn, false);
        kit::setShown(dummyStartBtn.get(), false);
    }
    bindCommon();
    kit::onTap(this, Bar, [this] {
        kit::gainItem(ID_BAR);
        kit::setShown(Bar, false);
        kit::fire(preOtoshianaTutoAnm, "drag");
    });
    kit::onTap(this, keyItem, [this] {
        kit::gainItem(ID_KEY);
        kit::setShown(keyItem, false);
    });
    kit::onDrop(this, keyLock, [this](int id) {
        if (id != ID_KEY) return;
        kit::playSE("setitem");
        kit::setShown(keyLock, false);
        FinishDragging();
    });
}

void StagePreOtoshiana::FinishDragging() {
    if (auto* sm = StageManager::Instance()) sm->FinishDragging();
}

void StagePreOtoshiana::afterLidOpened() {
    kit::setShown(preOtoshianaTutoAnm, false);
    if (!kit::hideStartBtn()) {
        kit::setShown(startBtn, true);
        return;
    }
    kit::hideGameUI();
    kit::later(this, 500, [this] { PushStart(); });
}

void StagePreOtoshiana::PushStart() {
    kit::fire(animator, open_Lid ? "otoshiana_clear" : "otoshiana_miss");
    kit::setShown(startBtn, false);
    kit::setShown(dummyStartBtn.get(), false);
}

}  // namespace th
