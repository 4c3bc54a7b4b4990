/*
 * Lets the player move bats and iron rods between two stands, the inventory and the boy's hands,
 * then plays the ending for whatever he holds. The visibility of the pictures is the whole state:
 * a shown piece is in its stand, and a shown weapon is in his hands. bindStage gives both stands
 * the same tap and drop rules through bindStand, and PushStart checks the held pictures. Taking
 * from a stand and taking back from the boy both pass through the same inventory limit.
 */
#include "game/stages/stage_kanabou.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageKanabou)
void StageKanabou::describe(eng::TypeBuilder<StageKanabou>& t) {
    t.field("boy", &StageKanabou::boy, "the boy (hops)");
    t.field("boy_kamaeru", &StageKanabou::boy_kamaeru, "the boy holding a weapon ready");
    t.field("boy_sitting", &StageKanabou::boy_sitting, "the seated boy (drop target)");
    t.field("bat_kamaeru", &StageKanabou::bat_kamaeru, "the colour bat in the boy's hands (tap: take it back)");
    t.field("kanabou_kamaeru", &StageKanabou::kanabou_kamaeru, "the iron rod in the boy's hands (tap: take it back)");
    t.field("BatCase", &StageKanabou::BatCase, "a bat stand (tap: take, drop: put back)");
    t.field("BatCaseLeft", &StageKanabou::BatCaseLeft, "the other bat stand");
    t.field("Bats", &StageKanabou::Bats, "pieces of BatCase in stand order; the last is the iron rod");
    t.field("BatsLeft", &StageKanabou::BatsLeft, "pieces of BatCaseLeft in stand order; the last is the iron rod");
    t.field("bat_furiage", &StageKanabou::bat_furiage, "colour bat swung up (outcome)");
    t.field("bat_furioroshi", &StageKanabou::bat_furioroshi, "colour bat swung down (outcome)");
    t.field("kanabou_furiage", &StageKanabou::kanabou_furiage, "iron rod swung up (outcome)");
    t.field("kanabou_furioroshi", &StageKanabou::kanabou_furioroshi, "iron rod swung down (outcome)");
    t.field("animator", &StageKanabou::animator, "the stage's animator");
}

bool StageKanabou::GetItemAndDisplayPanel(int itemID) { return kit::gainItemWithin(itemID, kMaxItems); }

void StageKanabou::bindStand(const eng::Ref<RoomObjBtnCtrl>& stand, std::vector<eng::ObjRef>& pieces) {
    // The piece list is captured by reference, so it must outlive the handlers; the callers pass
    // member vectors of the stage. Each tap handles only the first shown piece. With four entries,
    // indexes 0 to 2 are bats and index 3 is the rod, which comes within reach only after the
    // three bats are gone.
    kit::onTap(this, stand, [this, &pieces] {
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!kit::isShown(pieces[i])) continue;
            bool rod = i + 1 == pieces.size();
            // The piece is hidden only if the item was really gained; with a full inventory it
            // stays in the stand.
            if (GetItemAndDisplayPanel(rod ? ID_KANABOU : ID_COLORBAT)) kit::setShown(pieces[i].get(), false);
            return;
        }
    });
    kit::onDrop(this, stand, [&pieces](int id) {
        // Guards both size() - 1, which would wrap round on an empty list, and back().
        if (pieces.empty()) return;
        if (id == ID_COLORBAT) {
            // The bat goes back to the free place nearest the rod; with every place taken it stays in the bar.
            bool placed = false;
            // Counts down from the entry before the rod: with four entries it tries 2, 1, 0. With
            // only the rod in the list the body never runs.
            for (size_t i = pieces.size() - 1; i-- > 0;) {
                if (kit::isShown(pieces[i])) continue;
                kit::setShown(pieces[i].get(), true);
                placed = true;
                break;
            }
            if (!placed) return;
        } else if (id == ID_KANABOU) {
            kit::setShown(pieces.back().get(), true);
        }
        kit::consumeDragged();
    });
}

void StageKanabou::takeBack(const eng::Ref<RoomObjBtnCtrl>& held, int itemID) {
    // The inventory check comes first, so when it is full the boy keeps the weapon and his pose.
    if (!GetItemAndDisplayPanel(itemID)) return;
    kit::setShown(held, false);
    kit::setShown(boy_sitting, true);
    kit::setShown(boy_kamaeru, false);
}

void StageKanabou::bindStage() {
    bindStand(BatCase, Bats);
    bindStand(BatCaseLeft, BatsLeft);
    kit::onDrop(this, boy_sitting, [this](int id) {
        if (id == ID_COLORBAT) {
            kit::playSE("setitem");
            kit::setShown(bat_kamaeru, true);
            startOutcome();
        } else if (id == ID_KANABOU) {
            kit::playSE("setitem");
            kit::setShown(kanabou_kamaeru, true);
            startOutcome();
        }
        kit::consumeDragged();
        kit::setShown(boy_kamaeru, true);
        // Hiding the seated boy removes the drop target, so he cannot be given a second weapon
        // until takeBack seats him again.
        kit::setShown(boy_sitting, false);
        kit::jump(boy.get());
    });
    kit::onTap(this, bat_kamaeru, [this] { takeBack(bat_kamaeru, ID_COLORBAT); });
    kit::onTap(this, kanabou_kamaeru, [this] { takeBack(kanabou_kamaeru, ID_KANABOU); });
}

void StageKanabou::PushStart() {
    if (kit::isShown(kanabou_kamaeru)) {
        // The swing pictures for the held weapon are switched on before the trigger; the bat
        // branch does the same with its own pair.
        kit::setShown(kanabou_furiage.get(), true);
        kit::setShown(kanabou_furioroshi.get(), true);
        kit::fire(animator, "clear");
    } else if (kit::isShown(bat_kamaeru)) {
        kit::setShown(bat_furiage.get(), true);
        kit::setShown(bat_furioroshi.get(), true);
        kit::fire(animator, "miss_cold");
    } else {
        kit::fire(animator, "miss");
    }
    kit::setShown(startBtn, false);
}

}  // namespace th
