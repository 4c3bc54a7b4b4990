/*
 * Turns one running amount, counted in symbols, into the positions of the pictures. While the reel
 * is active, update raises the amount; after a stop, a tween carries it to the next whole number
 * through the same moveSlotImgs. Each picture that setPos reports on takes the next strip entry
 * through resetImg. judge works from the whole stop step alone, whereas centreSymbol looks at
 * where the pictures are.
 */
#include "game/puzzles/reel_ctrl.h"

#include <cmath>
#include <sstream>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(ReelCtrl)
void ReelCtrl::describe(eng::TypeBuilder<ReelCtrl>& t) {
    t.field("isActive", &ReelCtrl::isActive, "the reel spins");
    t.field("slotImgs", &ReelCtrl::slotImgs, "the five symbol pictures, top to bottom");
    t.field("imgInterval", &ReelCtrl::imgInterval, "reel height between two symbols, canvas units");
    t.field("rotateSpd", &ReelCtrl::rotateSpd, "spin speed, symbols per second");
    // How far a spinning reel has turned depends on the moment it is looked at.
    t.field("rotateAmount", &ReelCtrl::rotateAmount, "symbols turned so far", false);
    t.field("reelSpr", &ReelCtrl::reelSpr, "[0] the winning symbol, [1] the other symbol");
    t.field("slotFlag", &ReelCtrl::slotFlag, "the strip: which of its six positions carries the winning symbol");
    t.field("flagIndex", &ReelCtrl::flagIndex, "next strip position handed to a picture", false);
    // The step count depends on when the reel was stopped; the symbol on the centre line tells the state.
    t.field("stopPos", &ReelCtrl::stopPos, "the whole step the reel stopped at (-1 before a stop)", false);
}

void ReelCtrl::start() {
    for (int i = 0; i < static_cast<int>(slotImgs.size()); ++i)
        if (SlotImgCtrl* img = slotImgs[i].get()) img->setPos(-imgInterval * i);
    // Filled from the bottom up, because lower pictures hold earlier strip entries. With five
    // pictures and flagIndex 0, the bottom one takes entry 0, the centre one entry 2 and the top
    // one entry 4, leaving entry 5 for the next to enter.
    for (int i = static_cast<int>(slotImgs.size()) - 1; i >= 0; --i) resetImg(slotImgs[i].get());
}

void ReelCtrl::update() {
    if (!isActive) return;
    rotateAmount += world().clock().deltaTime * rotateSpd;
    moveSlotImgs(rotateAmount);
}

void ReelCtrl::resetImg(SlotImgCtrl* img) {
    if (!img) return;
    // The strip moves on even when reelSpr has no picture for the symbol, so flagIndex keeps step
    // with the reel.
    int k = slotFlag[flagIndex] ? 0 : 1;
    if (k < static_cast<int>(reelSpr.size())) img->setImg(reelSpr[k]);
    flagIndex = (flagIndex + 1) % static_cast<int>(slotFlag.size());
}

void ReelCtrl::moveSlotImgs(float amount) {
    float a = std::fmod(amount, static_cast<float>(kPictures));
    for (int i = 0; i < static_cast<int>(slotImgs.size()); ++i) {
        SlotImgCtrl* img = slotImgs[i].get();
        if (!img) continue;
        // At amount 7.5, a is 2.5; picture 3 gets 5.5, which wraps to 0.5, so with an interval of
        // 100 it sits at -50, just below the top.
        float b = std::fmod(a + i, static_cast<float>(kPictures));
        if (img->setPos(-imgInterval * b)) resetImg(img);
    }
}

void ReelCtrl::stopReel() {
    isActive = false;
    // Rounding up means the reel never turns back: 7.3 stops at 8.
    stopPos = static_cast<int>(std::ceil(rotateAmount));
    std::ostringstream diff;
    diff << "diff:" << (stopPos - rotateAmount);
    world().log(diff.str());
    if (glide_) world().tweens().kill(glide_);
    float from = rotateAmount, to = static_cast<float>(stopPos);
    // The glide runs at the spinning speed, so the reel does not visibly change pace: 0.7 symbols
    // at 6 per second take about 0.12 s. A speed of zero or less gives a glide of no length.
    float seconds = rotateSpd > 0 ? (to - from) / rotateSpd : 0;
    auto glide = eng::valueTween(from, to, seconds, eng::Ease::Linear, [this](float v) {
        rotateAmount = v;
        moveSlotImgs(rotateAmount);
    });
    glide->target = gameObject()->handle();  // ends with the reel
    glide->hasTarget = true;
    glide_ = world().tweens().play(std::move(glide));
}

bool ReelCtrl::judge() const {
    int n = static_cast<int>(slotFlag.size());
    // At step s the centre line shows strip entry s + 2, counted from a flagIndex of 0 at the
    // start. Stop step 9 gives 11 % 6 = 5, the winning entry of the default strip. The result is
    // settled as soon as stopReel has run, before the glide ends.
    return slotFlag[((stopPos + 2) % n + n) % n];
}

}  // namespace th

namespace th {

std::string ReelCtrl::centreSymbol() const {
    if (isActive) return "";
    for (auto& r : slotImgs) {
        const SlotImgCtrl* img = r.get();
        // The centre line is two intervals below the top, at -200 for an interval of 100. The
        // half-unit tolerance absorbs float rounding; while a glide has no picture that close, the
        // result is empty.
        if (!img || std::fabs(img->lastPos + 2 * imgInterval) >= 0.5f) continue;
        if (const eng::Image* pic = img->slotImg.get()) return pic->sprite;
    }
    return "";
}

}  // namespace th
