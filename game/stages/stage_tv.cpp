/*
 * Lets the disc dropped on the TV decide the play. The two film discs go through play(), which
 * lights the screen, stores the result in the animator's "miss" flag, dresses the scene and
 * schedules PushStart. The plain disc only dresses the scene and leaves the start to the player.
 */
#include "game/stages/stage_tv.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTV)
void StageTV::describe(eng::TypeBuilder<StageTV>& t) {
    t.field("dvd", &StageTV::dvd, "the plain DVD");
    t.field("newdvd0", &StageTV::newdvd0, "the gangster film's DVD");
    t.field("newdvd1", &StageTV::newdvd1, "the bear film's DVD");
    t.field("tvMonitor", &StageTV::tvMonitor, "the lit TV screen");
    t.field("MafiaTalk", &StageTV::MafiaTalk, "the gangster film's speech");
    t.fires("animator", {"start"});
}

void StageTV::start() {
    if (kit::hideStartBtn()) hideStartButtons();
    // The default is a miss, so pressing start with no disc in the TV loses.
    if (auto* a = animator.get()) a->setBool("miss", true);
    kit::onTap(this, dvd, [this] { kit::take(dvd, ID_DVD); });
    kit::onTap(this, newdvd0, [this] { kit::take(newdvd0, ID_DVD_MAFIA); });
    kit::onTap(this, newdvd1, [this] { kit::take(newdvd1, ID_DVD_KUMA); });
    kit::onDrop(this, tv, [this](int id) {
        if (id == ID_DVD) {
            // A DVD with nothing on it: the boy laughs, and nothing starts.
            if (auto* a = animator.get()) a->setBool("miss", true);
            ToggleSpriteActivation(StageState::Miss);
            kit::changeSprite(boyImage, {boyLaugh}, 0);
            kit::consumeDragged();
        } else if (id == ID_DVD_MAFIA) {
            // Only this disc clears the "miss" flag, which makes it the winning one.
            play(false, StageState::None);
        } else if (id == ID_DVD_KUMA) {
            play(true, StageState::Miss);
        }
    });
    bindStartButtons([this] {
        hideStartButtons();
        kit::playSE("btn");
        PushStart();
    });
}

void StageTV::play(bool miss, StageState state) {
    kit::setShown(tvMonitor, true);
    if (auto* a = animator.get()) a->setBool("miss", miss);
    ToggleSpriteActivation(state);
    kit::consumeDragged();
    // Scheduled instead of called directly, so the drop handler finishes first.
    kit::startSoon(this, 0, [this] { PushStart(); });
}

void StageTV::ToggleSpriteActivation(StageState state) {
    kit::playSE("setitem");
    // Every object is set in both cases, not just the ones to show. A film put in after the plain
    // disc thus undoes its laugh, its bear and the hidden gun.
    bool miss = state == StageState::Miss;
    kit::setShown(kuma, miss);
    if (auto* gun = mafiaGun.get()) gun->enabled = !miss;
    kit::setShown(MafiaTalk, !miss);
    kit::changeSprite(boyImage, {miss ? boyLaugh : boyNormal}, 0);
}

void StageTV::PushStart() {
    runStartButtonCallBack([] { kit::hideGameUI(); });
}

}  // namespace th
