#pragma once
// Stage 11: the painting falls at the first tap and turns over at the second, showing the scope on
// its back; the remote control switches the TV on, and the TV shows the code of the shelf door
// that keeps the air gun.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/stages/code_clue_stage_base.h"

namespace th {

class StageKaigaRotate : public CodeClueStageBase {
    ENG_TYPE(StageKaigaRotate, CodeClueStageBase)
public:
    enum class State { None = 0, HasGun = 1, HasScope = 2 };
    static constexpr int ID_AIRGUN = 1, ID_SCOPE = 2, ID_REMOCON = 85;

    eng::Ref<RoomObjBtnCtrl> boy, TVCollision;
    eng::Ref<RoomObjBtnCtrl> startBtn;
    eng::Ref<eng::Button> airGunCollision, scope, pictureOmote, remoconCollision;
    eng::ObjRef pictureUra, airGun, remocon, TVWindow, picture;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    std::vector<std::string> boySprite;
    bool pictureFell = false;
    State currentState = State::None;
    bool getGun = false, getScope = false;
    eng::Ref<PassLockPanelCtrl> _passLockPanelCtrl;

    void start() override;
    void PushStart() override;
    // For outcome animations: the boy hops and takes the picture at its own size.
    void ChangeBoySprite(std::string sprite);

protected:
    PassLockPanelCtrl* lockPanel() override { return _passLockPanelCtrl.get(); }

private:
    void tapPicture();
    void arm(State state, const char* trigger);
};

}  // namespace th
