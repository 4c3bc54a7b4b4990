#pragma once
// The sliding-tile puzzle: 2 columns by 3 rows, five pieces and a hole. A piece next to the hole
// slides in when the finger goes down on it; once pieces 0 to 4 stand in cells 0 to 4 the missing
// sixth piece appears, the panel closes and the stage is told.
#include <array>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"

namespace th {

class StageSlidePuzzle;

class SlidePuzzle : public eng::Component {
    ENG_TYPE(SlidePuzzle, eng::Component)
public:
    static constexpr int TILE_ROW = 3, TILE_CLM = 2, TILE_SIZE = 6, SUFFLE_COUNT = 10;
    static constexpr std::array<int, TILE_SIZE> kStartLayout{1, 2, 3, 4, 0, -1};
    static constexpr std::array<int, TILE_SIZE> kSolvedLayout{0, 1, 2, 3, 4, -1};

    std::vector<eng::Ref<eng::Button>> tileBtns;  // cells in reading order (row * 2 + column)
    std::vector<eng::ObjRef> pieceImg;            // piece pictures; entry 5 stays missing until the end
    eng::Ref<eng::Button> suffleBtn, closeBtn;
    std::array<int, TILE_SIZE> piece = kStartLayout;  // piece number in each cell, -1 for the hole
    bool inGame = false;
    eng::Ref<StageSlidePuzzle> SSP;

    void start() override;
    void startGame();
    void resetPuzzle();
    void tileClicked(int pos);
    int checkValidMove(int pos) const;
    void updatePiecePos(bool withTween);
    bool checkAnswer();
    void OnPuzzleSolved();
    eng::Routine endGame();
    void closePanel();
    void sufflePuzzle();
    eng::Routine sufflePuzzleStepwise();

private:
    void slide(int from, int to);
    // One random slide whose piece does not go back to `lastMovedInto`; the cell it went into, or -1.
    int randomSlide(int lastMovedInto);
    eng::GameObject* pictureOf(int pieceNo) const;
    std::array<eng::TweenRunner::Id, TILE_SIZE> tweens_{};
    std::array<eng::Vec2, TILE_SIZE> slideTo_{};  // where each running slide ends
    bool cellsBound_ = false;
};

}  // namespace th
