/*
 * Places one reel picture at a given height, reports whether that was a jump upwards, and swaps
 * its sprite.
 */
#include "game/puzzles/slot_img_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(SlotImgCtrl)
void SlotImgCtrl::describe(eng::TypeBuilder<SlotImgCtrl>& t) {
    t.field("thisTrn", &SlotImgCtrl::thisTrn, "the picture's own object");
    t.field("slotImg", &SlotImgCtrl::slotImg, "the picture");
    t.field("lastPos", &SlotImgCtrl::lastPos, "the last reel height set", false);
}

bool SlotImgCtrl::setPos(float yPos) {
    // Reel heights grow upwards; the canvas's y grows downwards.
    if (eng::GameObject* o = thisTrn ? thisTrn.get() : gameObject()) o->rect.anchoredPosition = {0, -yPos};
    // Compared before lastPos is overwritten: going from -3 to -4 gives false, from -4 to 0 gives
    // true, and an unchanged height gives false.
    bool wrapped = yPos > lastPos;
    lastPos = yPos;
    return wrapped;
}

void SlotImgCtrl::setImg(const SpriteName& sprite) {
    if (eng::Image* img = slotImg.get()) img->sprite = sprite.name;
}

}  // namespace th
