#pragma once
// Stage 54: the key is inside the piggy bank; the boy drops the piggy bank and it breaks. The key
// opens the lock that keeps the brick.
#include "game/stages/brick_stage_base.h"

namespace th {

class StageButa : public BrickStageBase {
    ENG_TYPE(StageButa, BrickStageBase)
public:
    static constexpr int ID_RENGA = 7, ID_KEY = 70, ID_BUTA = 91;

    eng::Ref<eng::Button> buta_item;
    eng::Ref<RoomObjBtnCtrl> buta_danro, keylock, key, danro;
    eng::Ref<eng::Image> butaImage;
    eng::ObjRef buta_anim;

    void start() override;
    void PushStart() override;
    // Called by the breaking animation: the key is drawn above the broken piggy bank.
    void ChangeSibiling();
};

}  // namespace th
