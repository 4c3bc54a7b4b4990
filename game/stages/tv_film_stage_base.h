#pragma once
// What the two film stages share: a TV that plays a gangster film or a bear film, the boy's normal
// and laughing faces, a decoy and a working start button, and the start that moves the view one
// room to the left before the outcome plays.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class TvFilmStageBase : public StageBase {
    ENG_TYPE(TvFilmStageBase, StageBase)
public:
    std::vector<eng::Ref<RoomObjBtnCtrl>> startBtn;  // [0] a decoy that does nothing, [1] the working one
    eng::Ref<RoomObjBtnCtrl> tv;
    eng::Ref<eng::Image> mafiaGun;  // the gangster's gun on the TV picture
    eng::ObjRef kuma;               // the bear film on the TV
    eng::Ref<eng::Animator> animator, animatorMafiaGun;
    eng::Ref<eng::Image> boyImage;
    std::string boyNormal, boyLaugh;

    virtual void PushStart() = 0;
    // For animation events.
    void GunShot();
    void ChangeNextRoom();
    void ChangePreviousRoom();
    void ChangeBoySprite(std::string sprite);

protected:
    // Binds both start buttons: the decoy's tap does nothing, the working one runs `working`.
    void bindStartButtons(std::function<void()> working);
    void hideStartButtons();
    // Runs StartButtonCallBack: `first`, a second, one room to the left, half a second, "start".
    void runStartButtonCallBack(std::function<void()> first);

private:
    eng::Routine StartButtonCallBack(std::function<void()> first);
};

}  // namespace th
