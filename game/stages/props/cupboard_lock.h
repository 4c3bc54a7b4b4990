#pragma once
// The two locks of a locked cupboard: a key lock and a rope lock that the scissors cut. Either one
// alone unlocks the upper door, and an unlocked door stays unlocked.
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th::props {

// Which dragged items open the key lock, and whether doing so uses the item up.
enum class KeyRule { KeyOrGoldKey, AnyItem };

struct CupboardLock {
    eng::Component* owner;
    const eng::Ref<RoomObjBtnCtrl>& keyLock;
    const eng::Ref<RoomObjBtnCtrl>& ropeLock;
    const eng::Ref<eng::Button>& ropeUnlocked;
    bool& isUnlocked;
    KeyRule rule;
    const bool& goldKeyFlag;
    const int& idHasami;
    const int& idRopeUnlocked;
    bool giveCutRope;  // a tap on the cut rope hands it out (else the stage owns that tap)
};

inline constexpr int ID_KEY = 70;
inline constexpr int ID_GOLDKEY = 109;

void bindLocks(const CupboardLock& lock);

}  // namespace th::props
