/*
 * Adds the cardboard box to the shared pit puzzle and picks the ending from the base's open_Lid
 * and set_Box. Taps on the box pass from the closed picture to the open one, which yields the
 * cardboard. The start comes from one of two hooks, after the lid opens or after the cardboard is
 * set.
 */
#include "game/stages/stage_otoshiana.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageOtoshiana)
void StageOtoshiana::describe(eng::TypeBuilder<StageOtoshiana>& t) {
    t.field("Box_close", &StageOtoshiana::Box_close, "the cardboard box, closed");
    t.field("Box_open", &StageOtoshiana::Box_open, "the cardboard box, open (its picture takes taps once the bar is taken)");
    t.fires("animator", {"otoshiana_clear", "otoshiana_miss_find", "otoshiana_miss"});
}

void StageOtoshiana::start() {
    bindCommon();
    kit::onTap(this, Box_close, [this] {
        // The closed box's button switches off: its picture stops catching taps.
        kit::setShown(Box_open, true);
        if (auto* img = Box_close->gameObject()->getComponent<eng::Image>()) img->raycastTarget = false;
        kit::playSE("tanse");
    });
    kit::onTap(this, Bar, [this] {
        kit::take(Bar, ID_BAR);
        if (RoomObjBtnCtrl* open = Box_open.get())
            if (auto* img = open->gameObject()->getComponent<eng::Image>()) img->raycastTarget = true;
    });
    // The open box takes the tap, but Box_close is the object handed to take.
    kit::onTap(this, Box_open, [this] { kit::take(Box_close, ID_CARDBOARD); });
}

void StageOtoshiana::afterLidOpened() {
    // Still in its box: the robber comes a second after the lid is off.
    bool boxThere = Box_close && Box_close->gameObject()->activeSelf();
    // If the box is no longer active nothing is scheduled here, which leaves time to cover the
    // pit; afterBoxSet then starts the play.
    if (boxThere) kit::startSoon(this, 1000, [this] { PushStart(); });
}

void StageOtoshiana::afterBoxSet() {
    kit::startSoon(this, 0, [this] { PushStart(); });
}

void StageOtoshiana::PushStart() {
    if (open_Lid) kit::fire(animator, set_Box ? "otoshiana_clear" : "otoshiana_miss_find");
    else kit::fire(animator, "otoshiana_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
