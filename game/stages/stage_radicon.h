#pragma once
// Stage 42: the toy helicopter is hidden behind the toy bear and the toy car. The car, pushed to the
// shelf's edge and dropped, gives up its battery; with it in the boy's remote control the helicopter
// flies past the wall and shows the code of the shelf's four-symbol lock, behind which lie the air
// gun and its scope.
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/over_ray_manager.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/puzzles/four_pass_lock_panel_ctrl.h"
#include "game/stages/code_clue_stage_base.h"

namespace th {

class StageRadicon : public CodeClueStageBase {
    ENG_TYPE(StageRadicon, CodeClueStageBase)
public:
    static constexpr int ID_AIRGUN = 1, ID_SCOPE = 2, ID_HELI = 87, ID_BATTERY = 88;
    enum class State { None = 0, HasGun = 1, HasScope = 2, HeliSuccess = 3 };

    eng::Ref<RoomObjBtnCtrl> boy, boyRadicon, heliportCollision;
    eng::Ref<eng::Button> startBtn, airGunCollision, scopeCollision, bearCollision, carItemCollision,
        carItemEdgeCollision, carDropped, heliCollision;
    eng::ObjRef airGun, scope, heliItem, battery, batteryFull, carItemEdge;
    eng::ObjRef bear, car;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    bool bearTouched = false, carTouched = false, batterySet = false;
    bool getGun = false, getScope = false;
    State currentState = State::None;
    eng::Ref<FourPassLockPanelCtrl> passLockPanelCtrl;
    eng::Ref<OverRayManager> overRayManager;

    void start() override;
    void PushStart() override;
    // Once both the bear has turned and the car has moved, the helicopter can be taken.
    void ActivateHeliItemCollision();
    // For animation events.
    void EnableTouchScreen();
    void EnableCarDropped();
    void ChangeBoySprite(std::string sprite);

protected:
    PassLockPanelCtrl* lockPanel() override { return passLockPanelCtrl.get(); }

private:
    void HeliSet(int itemID);
    void arm(State state, const char* trigger, bool startsPlay);
};

}  // namespace th
