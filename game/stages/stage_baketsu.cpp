/*
 * Wires a puzzle in which a bucket is picked up, filled at the sink and then used on the fire or
 * handed to the boy. Each drop handler checks the item ID first and leaves a wrong item
 * unconsumed. Filling runs as the routine fillBucket, started from the sink drop or from the tap,
 * whichever completes the pair of bucket and water. Gifts to the boy are remembered in flags,
 * which PushStart turns into one animator trigger.
 */
#include "game/stages/stage_baketsu.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageBaketsu)
void StageBaketsu::describe(eng::TypeBuilder<StageBaketsu>& t) {
    t.field("baketsu_item", &StageBaketsu::baketsu_item, "the empty bucket");
    t.field("waterCol", &StageBaketsu::waterCol, "the kitchen sink (drop target for the empty bucket)");
    t.field("fire", &StageBaketsu::fire, "the fire in the fireplace (drop target for the full bucket)");
    t.field("keyLockCol", &StageBaketsu::keyLockCol, "the lock (drop target for the key)");
    t.field("keyItem", &StageBaketsu::keyItem, "the key");
    t.field("baketsuKitchen", &StageBaketsu::baketsuKitchen, "the bucket standing in the sink");
    t.field("waterBaketsu", &StageBaketsu::waterBaketsu, "water pouring into the bucket");
    t.field("waterKitchen", &StageBaketsu::waterKitchen, "the running water of the sink");
    t.field("boyBaketsuImage", &StageBaketsu::boyBaketsuImage, "the bucket in the boy's hands");
    t.field("robberImage", &StageBaketsu::robberImage, "the robber");
    t.field("waterBtn", &StageBaketsu::waterBtn, "the tap of the sink");
    t.field("baketsuSpr", &StageBaketsu::baketsuSpr, "bucket pictures: 0 empty, 1 full");
    t.field("hasBaketsuKara", &StageBaketsu::hasBaketsuKara, "the empty bucket has been given");
    t.field("hasBaketsuMizu", &StageBaketsu::hasBaketsuMizu, "the full bucket has been given");
    t.method("changeBaketsuSprite", &StageBaketsu::changeBaketsuSprite);
}

void StageBaketsu::start() {
    bindStartBtn();
    auto take = [this](const eng::Ref<RoomObjBtnCtrl>& item, int id) {
        // The handler keeps a reference to item, not a copy, so take must be given Refs that live
        // as long as the stage, such as its members; a local Ref would dangle by the time of the
        // tap.
        kit::onTap(this, item, [&item, id] {
            kit::gainItem(id);
            kit::setShown(item, false);
        });
    };
    take(renga_item, ID_RENGA);
    take(baketsu_item, ID_BAKETSUKARA);
    take(keyItem, ID_KEY);
    kit::onDrop(this, keyLockCol, [this](int id) {
        if (id != ID_KEY) return;
        kit::playSE("setitem");
        kit::setShown(keyLockCol, false);
        kit::consumeDragged();
    });
    kit::onDrop(this, waterCol, [this](int id) {
        if (id != ID_BAKETSUKARA) return;
        kit::playSE("tanse");
        kit::setShown(baketsuKitchen.get(), true);
        // Turns off drawing of the sink water while the bucket stands there; fillBucket turns it
        // back on when it ends.
        if (auto* img = waterKitchen.get()) img->enabled = false;
        kit::consumeDragged();
        // Covers the order "water first, bucket second". With the water not yet shown, the bucket
        // just waits here and the handler of waterBtn starts the filling instead.
        if (kit::isShown(waterKitchen)) world().scheduler().start(this, fillBucket());
    });
    kit::onTap(this, waterBtn, [this] {
        if (kit::isShown(baketsuKitchen)) world().scheduler().start(this, fillBucket());
    });
    kit::onDrop(this, fire, [this](int id) {
        if (id != ID_BAKETSUMIZU) return;
        kit::playSE("splash");
        kit::setShown(fire, false);
        kit::consumeDragged();
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_RENGA) {
            giveBrickToBoy();
            kit::playSE("setitem");
        } else if (id == ID_BAKETSUKARA) {
            giveBucket(hasBaketsuKara, 0);
        } else if (id == ID_BAKETSUMIZU) {
            giveBucket(hasBaketsuMizu, 1);
        } else {
            // Leaves before startSoon, so an item the boy has no use for stays with the player and
            // does not start the play.
            return;
        }
        startSoon(300);
    });
}

// The flag comes in by reference, so one body serves both buckets: the caller chooses which member
// is set.
void StageBaketsu::giveBucket(bool& given, int sprite) {
    given = true;
    kit::changeSprite(boyImage, boySprite, 0);
    kit::jump(boyImage);
    if (auto* img = boyBaketsuImage.get()) {
        img->enabled = true;
        // Sprite 0 leaves the current picture alone, and an index past the end of the list is
        // ignored; giving the full bucket therefore needs at least two entries in baketsuSpr to
        // change the picture.
        if (sprite > 0 && sprite < static_cast<int>(baketsuSpr.size())) img->sprite = baketsuSpr[sprite];
    }
    kit::jump(boyBaketsuImage);
    kit::consumeDragged();
    kit::playSE("setitem");
}

// The bucket fills for 1.5 s; the tap cannot start it again meanwhile.
eng::Routine StageBaketsu::fillBucket() {
    if (auto* b = waterBtn.get()) b->interactable = false;
    kit::setShown(waterBaketsu.get(), true);
    co_await eng::WaitSeconds{1.5f};
    // The button is fetched again after the wait rather than kept in a pointer across it, since it
    // may be gone by then.
    if (auto* b = waterBtn.get()) b->interactable = true;
    if (auto* img = waterKitchen.get()) img->enabled = true;
    kit::setShown(waterKitchen, false);
    kit::setShown(waterBaketsu.get(), false);
    // With the bucket hidden, a later tap on waterBtn fails its isShown test and cannot produce a
    // second full bucket.
    kit::setShown(baketsuKitchen.get(), false);
    kit::gainItem(ID_BAKETSUMIZU);
}

void StageBaketsu::PushStart() {
    // The order of the tests is the priority: the brick wins over either bucket, and the empty
    // bucket over the full one. With no flag set the result is "renga_miss".
    const char* trigger = hasRenga ? "renga_clear" : hasBaketsuKara ? "baketsuFall" : hasBaketsuMizu ? "mizuFall" : "renga_miss";
    kit::fire(animator, trigger);
    kit::setShown(startBtn, false);
}

void StageBaketsu::changeBaketsuSprite() {
    if (auto* img = boyBaketsuImage.get(); img && !baketsuSpr.empty()) img->sprite = baketsuSpr[0];
}

}  // namespace th
