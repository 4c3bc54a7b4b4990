#pragma once
// Stage 50: four random digits are written on the two curtains, readable while a curtain is shut;
// shutting both at once darkens the room and the boy falls asleep. The shelf's four-symbol lock
// reads those same digits and holds the scope; the air gun lies in the room.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/puzzles/four_pass_lock_panel_ctrl.h"
#include "game/stages/code_clue_stage_base.h"

namespace th {

class StageSleep : public CodeClueStageBase {
    ENG_TYPE(StageSleep, CodeClueStageBase)
public:
    static constexpr int ID_AIRGUN = 1, ID_SCOPE = 2;
    enum class State { None = 0, HasGun = 1, HasScope = 2 };

    eng::Ref<RoomObjBtnCtrl> boy, airGun_Item, scope_item, startBtn;
    std::vector<eng::Ref<eng::Text>> CurtainNumText;  // the four digits on the curtains
    std::vector<int> CurtainNum = std::vector<int>(4, 0);
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    std::vector<std::string> boySprite;
    bool getGun = false, getScope = false;
    State currentState = State::None;
    eng::Ref<FourPassLockPanelCtrl> _fourPassLockPanelCtrl;

    void start() override;
    void PushStart() override;
    // Both curtains are shut: the room goes dark and the boy falls asleep.
    void CurtainClose();
    // For animation events: the boy hops and takes the picture.
    void ChangeBoySprite(std::string sprite);

protected:
    PassLockPanelCtrl* lockPanel() override { return _fourPassLockPanelCtrl.get(); }

private:
    // Writes a fresh digit from 0 to 9 into each curtain text.
    void drawCode();
    void arm(State state, const char* trigger, bool startsPlay);
};

}  // namespace th
