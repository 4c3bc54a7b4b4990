#pragma once
// Cupboard whose upper door is held by a key lock and a rope lock; the lower door is never locked.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetLock : public eng::Component {
    ENG_TYPE(ClosetLock, eng::Component)
public:
    eng::Ref<eng::Button> closet, bottomCollider, RopeUnlocked;
    eng::ObjRef closet_up, closet_bottom;
    eng::Ref<RoomObjBtnCtrl> KeyLock, RopeLock;
    bool isUnlocked = false;
    bool GoldKeyFlag = false;  // the lock takes the gold key instead of the key
    int ID_Hasami = 30;
    int ID_RopeUnlocked = 33;

    void start() override;

protected:
    virtual bool givesCutRope() const { return true; }
};

}  // namespace th
