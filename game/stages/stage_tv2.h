#pragma once
// Stage 5: the painting falls and uncovers a DVD; the DVD in the TV (put in by hand, or by the boy
// on the sofa) plays a gangster film whose gunfire scares the robber away.
#include "game/stages/tv_film_stage_base.h"

namespace th {

class StageTV2 : public TvFilmStageBase {
    ENG_TYPE(StageTV2, TvFilmStageBase)
public:
    enum class StageState { Mafia = 0, Miss = 1 };
    static constexpr int ID_DVD = 65;

    eng::Ref<RoomObjBtnCtrl> dvd, boySofa;
    eng::ObjRef mafiaTalk;  // the gangster film's speech
    eng::Ref<eng::Button> pictureOmote;
    eng::ObjRef picture;

    void start() override;
    void PushStart() override;
    void FinishBoyToTV();
    void MafiaDisabled();

private:
    void ToggleSpriteActivation(StageState state);
    void dropPicture();
};

}  // namespace th
