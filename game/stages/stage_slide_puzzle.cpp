/*
 * Connects the wall picture, the puzzle panel and the lotion. A tap on the picture shows the
 * panel, ClearPuzzle() reveals the opened picture, and the lotion can then be taken and dropped
 * through the handlers that the base class binds.
 */
#include "game/stages/stage_slide_puzzle.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageSlidePuzzle)
void StageSlidePuzzle::describe(eng::TypeBuilder<StageSlidePuzzle>& t) {
    t.field("picture", &StageSlidePuzzle::picture, "the picture on the wall: opens the slide puzzle");
    t.field("lotionItem", &StageSlidePuzzle::lotionItem, "the lotion behind the picture");
    t.field("PuzzlePanel", &StageSlidePuzzle::PuzzlePanel, "the slide-puzzle panel");
    t.field("picture_open", &StageSlidePuzzle::picture_open, "the opened picture");
    t.field("boyImage", &StageSlidePuzzle::boyImage, "the boy's picture");
    t.field("boySprite", &StageSlidePuzzle::boySprite, "a picture of the boy");
    t.method("ClearPuzzle", &StageSlidePuzzle::ClearPuzzle);
}

void StageSlidePuzzle::start() {
    bindStartBtn();
    kit::onTap(this, picture, [this] {
        // The opened picture doubles as the solved flag, so once ClearPuzzle() has shown it the
        // panel cannot be brought up again.
        if (kit::isShown(picture_open)) return;
        kit::playSE("btn");
        kit::setShown(PuzzlePanel, true);
    });
    kit::onTap(this, lotionItem, [this] { kit::take(lotionItem, ID_LOTION); });
    bindLotionDrops(false);  // whatever is dropped is poured
}

void StageSlidePuzzle::ClearPuzzle() { kit::setShown(picture_open, true); }

}  // namespace th
