/*
 * Links a book, a shelf hint and a word-lock panel that together lead to the lotion. This class
 * sets up the pickups, the hint and the panel, while bindLotionDrops from the base takes care of
 * where the lotion goes.
 */
#include "game/stages/stage_book_hint.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageBookHint)
void StageBookHint::describe(eng::TypeBuilder<StageBookHint>& t) {
    t.field("lotion_item", &StageBookHint::lotion_item, "the lotion behind the word lock");
    t.field("book_item", &StageBookHint::book_item, "the book");
    t.field("hondana", &StageBookHint::hondana, "the bookshelf (drop target for the book)");
    t.field("passLockCollision", &StageBookHint::passLockCollision, "opens the word lock");
    t.field("BookHintObj", &StageBookHint::BookHintObj, "the hint shown on the bookshelf");
    t.field("NumberOfMovesToRightRoom", &StageBookHint::NumberOfMovesToRightRoom, "not used by the stage");
    t.field("WordPuzzlePanelCtrl", &StageBookHint::WordPuzzlePanelCtrl, "the word-lock panel");
}

void StageBookHint::start() {
    bindStartBtn();
    // The handler does not test the word lock, so the lotion has to be out of the player's reach
    // until the lock is open.
    kit::onTap(this, lotion_item, [this] { kit::take(lotion_item, ID_LOTION); });
    kit::onTap(this, book_item, [this] { kit::take(book_item, ID_BOOK); });
    kit::onTap(this, passLockCollision, [this] {
        kit::playSE("btn");
        // If no panel is connected, the tap still plays its sound but opens nothing.
        if (auto* panel = WordPuzzlePanelCtrl.get()) panel->showPnl();
    });
    kit::onDrop(this, hondana, [this](int item) {
        // Any other item is left unconsumed and the hint stays as it is.
        if (item != ID_BOOK) return;
        kit::setShown(BookHintObj, true);
        kit::playSE("tanse");
        kit::consumeDragged();
    });
    bindLotionDrops(true);
}

}  // namespace th
