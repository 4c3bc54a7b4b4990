/*
 * Chains three pickups: the piggy bank yields the key, the key clears the lock, and the brick goes
 * to the boy. Giving the boy the piggy bank only plays its fall, while giving him the brick
 * schedules the start. The fireplace is a side branch that can end the play without passing
 * through PushStart.
 */
#include "game/stages/stage_buta.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageButa)
void StageButa::describe(eng::TypeBuilder<StageButa>& t) {
    t.field("buta_item", &StageButa::buta_item, "the piggy bank to pick up");
    t.field("buta_danro", &StageButa::buta_danro, "the piggy bank lying in the fireplace");
    t.field("keylock", &StageButa::keylock, "the lock (drop target for the key)");
    t.field("key", &StageButa::key, "the key that falls out of the broken piggy bank");
    t.field("danro", &StageButa::danro, "the fireplace (drop target)");
    t.field("butaImage", &StageButa::butaImage, "the piggy bank in the boy's hands");
    t.field("buta_anim", &StageButa::buta_anim, "the piggy bank breaking");
    t.method("ChangeSibiling", &StageButa::ChangeSibiling);
}

void StageButa::start() {
    bindStartBtn();
    kit::onTap(this, buta_item, [this] {
        kit::gainItem(ID_BUTA);
        kit::setShown(buta_item, false);
    });
    kit::onTap(this, key, [this] {
        kit::gainItem(ID_KEY);
        kit::setShown(key, false);
        // The broken piggy bank is cleared away together with the key that lay in it.
        kit::setShown(buta_anim.get(), false);
    });
    kit::onDrop(this, keylock, [this](int id) {
        if (id != ID_KEY) return;
        kit::playSE("setitem");
        kit::setShown(keylock, false);
        kit::consumeDragged();
    });
    kit::onTap(this, renga_item, [this] {
        kit::gainItem(ID_RENGA);
        kit::setShown(renga_item, false);
        if (auto* r = renga_item.get()) r->gameObject()->setWorldPosition({10000, 10000});  // out of reach
    });
    kit::onDrop(this, danro, [this](int id) {
        if (id != ID_BUTA) return;
        kit::consumeDragged();
        // The piggy bank in the fireplace becomes visible at this point, and tapping it leads to
        // the losing branch below.
        kit::setShown(buta_danro, true);
        kit::fire(animator, "buta_burn");
    });
    kit::onTap(this, buta_danro, [this] {
        // This ending fires its trigger directly and hides the game UI, so hasRenga plays no part
        // in it.
        kit::fire(animator, "buta_burned_miss");
        kit::hideGameUI();
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_BUTA) {
            kit::playSE("setitem");
            kit::changeSprite(boyImage, boySprite, 0);
            kit::jump(boyImage);
            kit::setShown(buta_anim.get(), true);
            kit::jump(butaImage);
            kit::consumeDragged();
            // No startSoon follows here: the play must stay open so that the key can still be
            // picked up and used.
            kit::fire(animator, "buta_drop");
        } else if (id == ID_RENGA) {
            giveBrickToBoy();
            kit::playSE("setitem");
            startSoon(300);
        }
    });
}

void StageButa::PushStart() {
    // Only the brick counts for the ending; a piggy bank given earlier leaves no flag behind.
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

void StageButa::ChangeSibiling() {
    // The order matters when both share a parent. The piggy bank goes to index 0 first and the key
    // then to 1, right after it; done the other way round, moving the piggy bank to the front
    // could push the key further along.
    if (auto* o = buta_anim.get()) o->setSiblingIndex(0);
    if (auto* k = key.get()) k->gameObject()->setSiblingIndex(1);
}

}  // namespace th
