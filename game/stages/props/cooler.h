#pragma once
// Cooler whose upper door is locked: any item dropped on the key lock opens it (and stays with the
// player); the scissors cut the rope lock.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Cooler : public eng::Component {
    ENG_TYPE(Cooler, eng::Component)
public:
    eng::Ref<eng::Button> cooler, bottomCollider, RopeUnlocked;
    eng::ObjRef up_open, up_close, bottom;
    eng::Ref<RoomObjBtnCtrl> KeyLock, RopeLock;
    bool isUnlocked = false;
    int ID_Hasami = 30;
    int ID_RopeUnlocked = 33;

    void start() override;

private:
    bool noGoldKey_ = false;
};

}  // namespace th
