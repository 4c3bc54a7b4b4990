/*
 * Handles taking the gun and scope from either of two layouts and arming the boy with them. The
 * class has no start() of its own: its handlers are bound in the bindStage() override. Drops on
 * the boy set setGun and clear, fire the matching animation and then call startOutcome();
 * PushStart() passes both flags to kit::gunOutcome() for the final trigger.
 */
#include "game/stages/stage_scope_gun.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageScopeGun)
void StageScopeGun::describe(eng::TypeBuilder<StageScopeGun>& t) {
    t.field("bag", &StageScopeGun::bag, "the backpack (its scene animation opens it)");
    t.field("boy", &StageScopeGun::boy, "the boy (drop target)");
    t.field("gun", &StageScopeGun::gun, "the air gun, normal layout");
    t.field("scope", &StageScopeGun::scope, "the scope, normal layout");
    t.field("easyModeSet", &StageScopeGun::easyModeSet, "the easy layout (shown or hidden by the scene)");
    t.field("easy_gun", &StageScopeGun::easy_gun, "the air gun, easy layout");
    t.field("easy_scope", &StageScopeGun::easy_scope, "the scope, easy layout");
    t.field("bagItemNum", &StageScopeGun::bagItemNum, "items in the backpack (2; not read)");
    t.field("setGun", &StageScopeGun::setGun, "the air gun has been given");
    t.field("clear", &StageScopeGun::clear, "the winning item has been given");
    t.field("stage0anim", &StageScopeGun::stage0anim, "the stage's animator");
    t.field("GunBoy", &StageScopeGun::GunBoy, "boy picture with the gun (used by the animation)");
    t.field("ScopeBoy", &StageScopeGun::ScopeBoy, "boy picture with the scoped gun (used by the animation)");
}

// A part is hidden once taken, so a hidden other part counts as already in the player's hands.
// Taking the gun while the scope still shows asks for no merge; taking the scope afterwards finds
// the gun hidden and does.
void StageScopeGun::takePart(const eng::Ref<RoomObjBtnCtrl>& part, int itemID, const eng::Ref<RoomObjBtnCtrl>& other) {
    kit::gainItem(itemID);
    if (!kit::isShown(other)) kit::requestGunMerge();
    kit::setShown(part, false);
}

void StageScopeGun::bindStage() {
    kit::onTap(this, gun, [this] { takePart(gun, ID_AIRGUN, scope); });
    kit::onTap(this, scope, [this] { takePart(scope, ID_SCOPE, gun); });
    // The easy parts are paired only with each other; mixing in a part from the normal layout
    // would make the visibility test in takePart() answer for the wrong set.
    kit::onTap(this, easy_gun, [this] { takePart(easy_gun, ID_AIRGUN, easy_scope); });
    kit::onTap(this, easy_scope, [this] { takePart(easy_scope, ID_SCOPE, easy_gun); });
    kit::onDrop(this, boy, [this](int id) {
        kit::logDrop(this, boy);
        // A scope without the gun matches no branch, so it is not used up and sets no flag, yet
        // the outcome still starts. The merged item skips setGun and sets clear directly.
        if (id == ID_AIRGUN) {
            kit::playSE("setitem");
            setGun = true;
            kit::fire(stage0anim, "setGun");
            kit::consumeDragged();
        } else if (id == ID_SCOPE && setGun) {
            kit::playSE("setitem");
            clear = true;
            kit::fire(stage0anim, "setScope");
            kit::consumeDragged();
        } else if (id == kAirGunWithScope) {
            kit::playSE("setitem");
            clear = true;
            kit::fire(stage0anim, "setScopeGun");
            kit::consumeDragged();
        }
        startOutcome();  // whatever was dropped
    });
}

void StageScopeGun::resetStage() {
    world().log("called");
    bagItemNum = 2;
    StageBase::resetStage();
}

void StageScopeGun::PushStart() {
    // After gun and then scope both flags are true, so clear has to be judged along with setGun
    // and not instead of it.
    kit::fire(stage0anim, kit::gunOutcome(clear, setGun));
    kit::setShown(startBtn, false);
}

}  // namespace th
