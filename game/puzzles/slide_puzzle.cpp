/*
 * Keeps the board as one piece number per cell and moves the pictures to match it. A press on a
 * cell goes to tileClicked, which looks for a hole next to it, moves the number across, slides the
 * picture and then compares the board with the solved order. A solved board switches the cells off
 * and runs a timed ending that shows the last picture, tells the stage and hides the panel. The
 * numbers change first and updatePiecePos reads them afterwards, so picture positions follow the
 * array and are not read back into it.
 */
#include "game/puzzles/slide_puzzle.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"
#include "game/stages/stage_slide_puzzle.h"

namespace th {

ENG_REGISTER(SlidePuzzle)
void SlidePuzzle::describe(eng::TypeBuilder<SlidePuzzle>& t) {
    t.field("tileBtns", &SlidePuzzle::tileBtns, "the six cells in reading order; their positions are where pieces go");
    t.field("pieceImg", &SlidePuzzle::pieceImg, "the six piece pictures; entry 5 appears when solved");
    t.field("suffleBtn", &SlidePuzzle::suffleBtn, "puts the board back to the start layout");
    t.field("closeBtn", &SlidePuzzle::closeBtn, "closes the panel");
    t.field("piece", &SlidePuzzle::piece, "piece number in each cell, -1 for the hole");
    t.field("inGame", &SlidePuzzle::inGame, "taps move pieces");
    t.field("SSP", &SlidePuzzle::SSP, "the stage told when solved");
    t.method("startGame", &SlidePuzzle::startGame);
    t.method("resetPuzzle", &SlidePuzzle::resetPuzzle);
    t.method("tileClicked", &SlidePuzzle::tileClicked);
    t.method("closePanel", &SlidePuzzle::closePanel);
    t.method("sufflePuzzle", &SlidePuzzle::sufflePuzzle);
}

void SlidePuzzle::start() {
    if (auto* b = suffleBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { startGame(); });
    startGame();
}

void SlidePuzzle::startGame() {
    inGame = true;
    world().log("start slide puzzle.");
    resetPuzzle();
    if (cellsBound_) return;  // a restart keeps the one binding per cell
    cellsBound_ = true;
    // The inGame filter is evaluated on each press, so the same bindings go quiet once the board
    // is solved and work again after a restart.
    for (size_t i = 0; i < tileBtns.size(); ++i)
        if (auto* b = tileBtns[i].get())
            b->onDown().where([this](const eng::Unit&) { return inGame; }).subscribe(this, [this, i](const eng::Unit&) {
                tileClicked(static_cast<int>(i));
            });
}

// Number 5 is in neither layout, so updatePiecePos does not touch the last picture and it has to
// be hidden here by itself.
void SlidePuzzle::resetPuzzle() {
    piece = kStartLayout;
    updatePiecePos(false);
    kit::setShown(pictureOf(TILE_SIZE - 1), false);
}

eng::GameObject* SlidePuzzle::pictureOf(int pieceNo) const {
    return pieceNo >= 0 && pieceNo < static_cast<int>(pieceImg.size()) ? pieceImg[pieceNo].get() : nullptr;
}

// Gives the cell that the piece at pos would slide into, or -1 when no hole is next to it. With
// the hole in cell 5, pos 3 finds it below (3 + 2) and pos 4 finds it to the right (4 + 1).
int SlidePuzzle::checkValidMove(int pos) const {
    auto hole = [this](int cell) { return cell >= 0 && cell < TILE_SIZE && piece[cell] == -1; };
    if (pos < 0 || pos >= TILE_SIZE) return -1;
    if (pos - TILE_CLM >= 0 && hole(pos - TILE_CLM)) return pos - TILE_CLM;   // up
    // Without the column test, cell 1 would take cell 2 as its right neighbour although that one
    // starts the next row; (1 + 1) % 2 is 0, so it is skipped.
    if ((pos + 1) % TILE_CLM != 0 && hole(pos + 1)) return pos + 1;           // right, inside the row
    if (pos + TILE_CLM < TILE_SIZE && hole(pos + TILE_CLM)) return pos + TILE_CLM;  // down
    if (pos % TILE_CLM != 0 && hole(pos - 1)) return pos - 1;                 // left, inside the row
    return -1;
}

// The caller must pass the hole as `to`, because the number there is overwritten.
void SlidePuzzle::slide(int from, int to) {
    piece[to] = piece[from];
    piece[from] = -1;
}

void SlidePuzzle::tileClicked(int pos) {
    int to = checkValidMove(pos);
    if (to < 0) return;
    slide(pos, to);
    updatePiecePos(true);
    checkAnswer();
}

void SlidePuzzle::updatePiecePos(bool withTween) {
    for (int cell = 0; cell < TILE_SIZE; ++cell) {
        int p = piece[cell];
        eng::GameObject* pic = pictureOf(p);
        eng::Button* btn = cell < static_cast<int>(tileBtns.size()) ? tileBtns[cell].get() : nullptr;
        // The hole's -1 gives no picture, so the loop moves on before -1 could be used as an index
        // into tweens_.
        if (!pic || !btn) continue;
        // A slide still running finishes at once, so the next one starts from its cell.
        if (tweens_[p] && world().tweens().isPlaying(tweens_[p])) {
            world().tweens().kill(tweens_[p], true);
            pic->rect.anchoredPosition = slideTo_[p];
        }
        // Zero stands for no slide, which is what the test above relies on.
        tweens_[p] = 0;
        eng::Vec2 to = btn->gameObject()->rect.anchoredPosition;
        // Pictures already in their cell get no tween, so a single move animates a single piece.
        if (withTween && pic->rect.anchoredPosition != to) {
            slideTo_[p] = to;
            tweens_[p] = world().tweens().play(eng::moveTo(pic, to, 0.2f));
        } else {
            pic->rect.anchoredPosition = to;
        }
    }
}

bool SlidePuzzle::checkAnswer() {
    for (int i = 0; i < TILE_SIZE; ++i)
        if (piece[i] != (i == TILE_SIZE - 1 ? -1 : i)) return false;
    OnPuzzleSolved();
    return true;
}

void SlidePuzzle::OnPuzzleSolved() {
    world().log("Puzzle solved!!!!!!!!!!!!!");
    inGame = false;
    kit::playSE("setitem");
    // The ending hides the panel itself, so the close button is switched off while it runs.
    if (auto* b = closeBtn.get()) b->interactable = false;
    world().scheduler().start(this, endGame());
}

eng::Routine SlidePuzzle::endGame() {
    // As long as the slide in updatePiecePos, which gives the last piece time to arrive before the
    // sixth appears.
    co_await eng::WaitSeconds{0.2f};
    if (eng::GameObject* last = pictureOf(TILE_SIZE - 1)) {
        // Shrunk before it is activated, so it does not show at its earlier size ahead of the
        // scale tween.
        last->rect.localScale = {0, 0};
        last->setActive(true);
        world().tweens().play(eng::scaleTo(last, {1, 1}, 0, eng::Ease::OutCubic));
    }
    co_await eng::WaitSeconds{1.5f};
    kit::playSE("tanse");
    if (auto* stage = SSP.get()) stage->ClearPuzzle();
    gameObject()->setActive(false);
}

void SlidePuzzle::closePanel() {
    kit::playSE("btn");
    gameObject()->setActive(false);
}

// Skipping the cell filled last keeps a slide from being undone at once; -1 skips nothing. From
// the solved board cells 3 and 4 can move; if 3 goes into 5, the next choice is between 1 and 2.
int SlidePuzzle::randomSlide(int lastMovedInto) {
    std::vector<int> movable;
    for (int cell = 0; cell < TILE_SIZE; ++cell)
        if (checkValidMove(cell) >= 0 && cell != lastMovedInto) movable.push_back(cell);
    if (movable.empty()) return -1;
    int from = movable[world().platform().randomRange(0, static_cast<int>(movable.size()))];
    int into = checkValidMove(from);
    slide(from, into);
    return into;
}

// Ten random slides away from the solved board, never undoing the one before; the pictures stay.
void SlidePuzzle::sufflePuzzle() {
    piece = kSolvedLayout;
    // The condition does the work and hands each filled cell to the next call. Only legal slides
    // are made from the solved board, so the result can be solved.
    for (int n = 0, last = -1; n < SUFFLE_COUNT && (last = randomSlide(last)) >= 0; ++n) {
    }
}

eng::Routine SlidePuzzle::sufflePuzzleStepwise() {
    piece = kSolvedLayout;
    co_await eng::WaitSeconds{0.2f};
    for (int n = 0, last = -1; n < SUFFLE_COUNT && (last = randomSlide(last)) >= 0; ++n) {
        co_await eng::WaitSeconds{0.2f};
        // The first call also brings the pictures over from the previous layout, since the reset
        // above changed the numbers alone.
        updatePiecePos(true);
    }
}

}  // namespace th
