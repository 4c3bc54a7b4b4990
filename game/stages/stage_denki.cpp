/*
 * Decides a trapdoor ending by how dark the room is. Three overlays, one for the lamp and one for
 * each curtain, double as the state: taps show or hide them, and blind reads them back. Opening
 * the lid leads through afterLidOpened to a delayed PushStart, which combines the lid with the
 * darkness.
 */
#include "game/stages/stage_denki.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageDenki)
void StageDenki::describe(eng::TypeBuilder<StageDenki>& t) {
    t.field("boy", &StageDenki::boy, "the boy");
    t.field("Box_close", &StageDenki::Box_close, "the cardboard box, closed");
    t.field("Box_open", &StageDenki::Box_open, "the cardboard box, open");
    t.field("switchOn", &StageDenki::switchOn, "the light switch while the light is on");
    t.field("switchOff", &StageDenki::switchOff, "the light switch while the light is off");
    t.field("BlackDenki", &StageDenki::BlackDenki, "darkness with the light off");
    t.field("BlackCurtainLeft", &StageDenki::BlackCurtainLeft, "darkness of the closed left curtain");
    t.field("BlackCurtainRight", &StageDenki::BlackCurtainRight, "darkness of the closed right curtain");
    t.field("SwitchLight", &StageDenki::SwitchLight, "the switch's glow in the dark");
}

bool StageDenki::blind() const {
    // All three overlays are required: with the lamp off and the left curtain closed but the right
    // one open, the room does not count as dark.
    return kit::isShown(BlackDenki) && kit::isShown(BlackCurtainLeft) && kit::isShown(BlackCurtainRight);
}

void StageDenki::start() {
    bindCommon();
    kit::onTap(this, Box_close, [this] {
        kit::setShown(Box_open, true);
        // The closed box stays visible but stops taking taps, so the next tap goes to the open box
        // and collects the cardboard.
        kit::setTappable(Box_close, false);
        kit::playSE("tanse");
    });
    kit::onTap(this, Box_open, [this] {
        kit::gainItem(ID_CARDBOARD);
        kit::setShown(Box_close, false);
    });
    kit::onTap(this, Bar, [this] { kit::take(Bar, ID_BAR); });
    // A curtain's darkness comes and goes with the curtain (the base moves the curtain itself).
    auto dark = [this](eng::Ref<eng::Button>& tapped, eng::ObjRef& overlay, bool show) {
        // The overlay is captured by reference, so dark must be given members of the stage and not
        // local ObjRefs.
        kit::onTap(this, tapped, [&overlay, show] { kit::setShown(overlay, show); });
    };
    // Tapping a closed curtain removes its darkness, and tapping an open one brings it back.
    dark(curtainLeft, BlackCurtainLeft, false);
    dark(curtainRight, BlackCurtainRight, false);
    dark(curtainLeftOpen, BlackCurtainLeft, true);
    dark(curtainRightOpen, BlackCurtainRight, true);
    auto light = [this](eng::Ref<eng::Button>& tapped, bool off) {
        // One flag drives all three objects: off shows the other switch, the darkness and the
        // glow, and on hides them again.
        kit::onTap(this, tapped, [this, off] {
            kit::playSE("setitem");
            kit::setShown(switchOff, off);
            kit::setShown(BlackDenki, off);
            kit::setShown(SwitchLight, off);
        });
    };
    light(switchOn, true);
    light(switchOff, false);
}

void StageDenki::afterLidOpened() {
    kit::startSoon(this, 300, [this] { PushStart(); });
}

void StageDenki::PushStart() {
    // The lid is tested first, so darkness means nothing while it is closed. The room is judged
    // when this runs, so a lamp or curtain changed during the delay after opening the lid still
    // counts.
    if (!open_Lid) kit::fire(animator, "otoshiana_miss");
    else kit::fire(animator, blind() ? "otoshiana_clear" : "otoshiana_miss_find");
    kit::setShown(startBtn, false);
}

}  // namespace th
