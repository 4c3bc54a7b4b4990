#pragma once
// Stage 33: the book put back on the shelf shows the lock word; the word lock frees the lotion,
// which goes under the window for the robber to slip on.
#include "game/puzzles/word_puzzle.h"
#include "game/stages/lotion_puzzle_stage_base.h"

namespace th {

class StageBookHint : public LotionPuzzleStageBase {
    ENG_TYPE(StageBookHint, LotionPuzzleStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> lotion_item, book_item, hondana;
    eng::Ref<eng::Button> passLockCollision;
    eng::ObjRef BookHintObj;
    int NumberOfMovesToRightRoom = 0;  // kept for the scene; the stage does not use it
    eng::Ref<WordPuzzle> WordPuzzlePanelCtrl;

    void start() override;

protected:
    double startDelayMs() const override { return 300; }
};

}  // namespace th
