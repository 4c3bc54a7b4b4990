#pragma once
// Stage 52: the code is written in the sky, seen only through the binoculars, and only once the sun
// has gone down behind the hill (it moves while the window stands open). The shelf holds the scope.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/streams/stream.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/stages/code_clue_stage_base.h"
#include "game/stages/props/window.h"

namespace th {

class StageSougan : public CodeClueStageBase {
    ENG_TYPE(StageSougan, CodeClueStageBase)
public:
    static constexpr int ID_AIRGUN = 1, ID_SCOPE = 2, ID_SOGANKYO = 97;
    static constexpr float kSunTime = 25;    // seconds of open window for the sun's whole way
    static constexpr float kSunGoneAt = 10;  // seconds left when the sun is gone

    eng::Ref<RoomObjBtnCtrl> boy, startBtn, sky;
    eng::Ref<eng::Button> sogankyo_item, airgun, scope;
    eng::Ref<PassLockPanelCtrl> passLockPanelCtrl;
    eng::ObjRef sogankyoView;
    eng::Ref<Window> window;
    std::shared_ptr<eng::ObservableValue<float>> _timer = std::make_shared<eng::ObservableValue<float>>(kSunTime);
    std::vector<eng::ObjRef> objectTransform;  // the sun, its start point, its end point
    eng::Ref<eng::Animator> animator;
    bool setGun = false, clear = false;
    bool getGun = false, getScope = false;
    bool isHideSun = false;

    void start() override;
    void update() override;
    void PushStart() override;
    // Called by the "password" animation: the view through the binoculars.
    void OpenSogankyoView();

protected:
    PassLockPanelCtrl* lockPanel() override { return passLockPanelCtrl.get(); }

private:
    float fullTime_ = kSunTime;
    void moveSun(float dt);
};

}  // namespace th
