#pragma once
// Stage 20: three DVDs (a plain one, a gangster film and a bear film); what is on the TV when the
// play starts decides the outcome.
#include "game/stages/tv_film_stage_base.h"

namespace th {

class StageTV : public TvFilmStageBase {
    ENG_TYPE(StageTV, TvFilmStageBase)
public:
    enum class StageState { None = 0, Miss = 1 };  // gangster film on; bear film on, the boy laughs
    static constexpr int ID_DVD = 65, ID_DVD_MAFIA = 117, ID_DVD_KUMA = 118;

    eng::Ref<RoomObjBtnCtrl> dvd, newdvd0, newdvd1;  // the plain, the gangster and the bear DVD
    eng::ObjRef tvMonitor;                            // the lit TV screen
    eng::ObjRef MafiaTalk;                            // the gangster film's speech

    void start() override;
    void PushStart() override;

private:
    void ToggleSpriteActivation(StageState state);
    void play(bool miss, StageState state);
};

}  // namespace th
