/*
 * Runs a trap whose result depends on two things: whether the glue is down and whether the brick
 * has been pushed aside. Dropping the glue on the boy or on the spot under the window leads to the
 * same BondSet, and FinishBondSet later hands over to PushStart. Taps on the brick flip renga_get,
 * which PushStart reads only when the glue is set.
 */
#include "game/stages/stage_bond.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageBond)
void StageBond::describe(eng::TypeBuilder<StageBond>& t) {
    t.field("bond", &StageBond::bond, "the glue tube");
    t.field("renga", &StageBond::renga, "the brick in the middle of the floor");
    t.field("boy", &StageBond::boy, "the boy (drop target for the glue)");
    t.field("bondPool", &StageBond::bondPool, "the spot under the window (drop target for the glue)");
    t.field("floorCollider", &StageBond::floorCollider, "the floor (drop target for a brick)");
    t.field("bondpoolImage", &StageBond::bondpoolImage, "the glue puddle, drawn once placed");
    t.field("bond_set", &StageBond::bond_set, "the glue is down");
    t.field("renga_get", &StageBond::renga_get, "the brick is pushed aside");
    t.field("renga_moving", &StageBond::renga_moving, "the brick is sliding (taps ignored)");
    t.method("BondSet", &StageBond::BondSet);
    t.method("FinishBondSet", &StageBond::FinishBondSet);
    t.fires("animator", {"bond_set", "clear", "miss_renga", "miss"});
}

namespace {
// Draws `o` behind its siblings: the others keep their order and go after it.
void sendToBack(eng::GameObject* o) {
    // Needs a grandparent as well as a parent, because the siblings are parked there for a moment;
    // without one the order stays as it was.
    eng::GameObject* parent = o ? o->parent() : nullptr;
    eng::GameObject* holder = parent ? parent->parent() : nullptr;
    if (!holder) return;
    // The siblings are collected first because setParent changes the child list being walked. For
    // children a, o, b the list is a, b; moving each out and back gives o, a, b.
    std::vector<eng::GameObject*> others;
    for (eng::GameObject* c : parent->children())
        if (c != o) others.push_back(c);
    for (eng::GameObject* c : others) {
        c->setParent(holder);
        c->setParent(parent);
    }
}
}  // namespace

void StageBond::start() {
    kit::onTap(this, bond, [this] { kit::take(bond, ID_BOND); });
    kit::onTap(this, renga, [this] {
        // Ignoring taps during a slide keeps renga_get in step with the brick's position.
        if (renga_moving) return;
        // The offset is chosen before the flag flips: the first tap moves by 100 and sets
        // renga_get, the second moves by -100 and clears it.
        slide(renga, renga_get ? -100.0f : 100.0f, renga_moving);
        renga_get = !renga_get;
    });
    auto glue = [this](int id) {
        if (id == ID_BOND) BondSet();
    };
    kit::onDrop(this, boy, glue);
    kit::onDrop(this, bondPool, glue);
    kit::onDrop(this, floorCollider, [this](int id) {
        if (id != ID_RENGA) return;
        kit::setShown(renga, true);
        // A brick dropped on the floor counts as not pushed aside, so glue together with it gives
        // "clear".
        renga_get = false;
        kit::consumeDragged();
    });
    bindStartBtn();
}

void StageBond::resetStage() {
    world().log("called");
    bond_set = false;
    renga_get = false;
    StageBase::resetStage();
}

void StageBond::BondSet() {
    if (eng::Image* img = bondpoolImage.get()) img->enabled = true;
    place("bond_set");
    bond_set = true;
    // The start button goes away here so that the play continues through FinishBondSet.
    kit::setShown(startBtn, false);
}

void StageBond::FinishBondSet() {
    kit::startSoonOrShow(this, 0, startBtn, [this] { PushStart(); });
}

void StageBond::PushStart() {
    if (bond_set) {
        kit::fire(animator, renga_get ? "miss_renga" : "clear");
    } else {
        // Without glue the brick is put behind its siblings before the "miss" trigger fires.
        if (renga) sendToBack(renga->gameObject());
        kit::fire(animator, "miss");
    }
    kit::setShown(startBtn, false);
}

}  // namespace th
