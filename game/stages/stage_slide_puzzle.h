#pragma once
// Stage 47: the picture on the wall is a slide puzzle; solved, it opens and gives up the lotion,
// which goes under the window for the robber to slip on.
#include "game/core/sprite_name.h"
#include "game/stages/lotion_puzzle_stage_base.h"

namespace th {

class StageSlidePuzzle : public LotionPuzzleStageBase {
    ENG_TYPE(StageSlidePuzzle, LotionPuzzleStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> picture, lotionItem;
    eng::ObjRef PuzzlePanel, picture_open;
    eng::Ref<eng::Image> boyImage;
    SpriteName boySprite;

    void start() override;
    void ClearPuzzle();

protected:
    double startDelayMs() const override { return 300; }
};

}  // namespace th
