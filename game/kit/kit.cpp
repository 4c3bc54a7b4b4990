/*
 * Gives stage code free functions over the managers, the tween player, the scheduler and the
 * in-stage UI. They keep no state of their own: managers are looked up at the moment of use, and a
 * missing one mostly turns the call into nothing. Taps and drops become subscriptions made with
 * the owner, holding their own copy of the handler. The start helpers build on these, with
 * hideStartBtn choosing whether a stage goes on by timer or waits for the button.
 */
#include "game/kit/kit.h"

#include "engine/anim/tween.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/ui/sprite_table.h"
#include "game/core/game_ui_ctrl.h"
#include "game/core/over_ray_manager.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/core/panels/no_get_item_panel_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/core/tween_manager.h"
#include "game/services/firebase_manager.h"

namespace th::kit {

void onTap(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void()> fn) {
    if (auto* t = target.get()) t->OnClick().subscribe(owner, [fn](const eng::Unit&) { fn(); });
}

void onTap(eng::Component* owner, eng::Button* button, std::function<void()> fn) {
    if (button) button->onClick().subscribe(owner, [fn](const eng::Unit&) { fn(); });
}

void onTap(eng::Component* owner, const eng::Ref<eng::Image>& image, std::function<void()> fn) {
    if (auto* img = image.get()) onTap(owner, img->gameObject()->getComponent<eng::Button>(), std::move(fn));
}

// The filter runs at the moment of the drop, not at binding. The handler then uses the manager and
// crntDragItem without checks, relying on that filter. The ID is read before `fn` starts, so `fn`
// may itself end the drag.
void onDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void(int)> fn) {
    auto* t = target.get();
    if (!t) return;
    t->OnDropItem()
        .where([](const eng::Unit&) {
            auto* sm = StageManager::Instance();
            return sm && sm->HasDragItem();
        })
        .subscribe(owner, [fn](const eng::Unit&) { fn(StageManager::Instance()->crntDragItem->spriteID); });
}

// Reads the item being dragged now, so call it before consumeDragged; with no dragged item no line
// is written.
void logDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target) {
    auto* sm = StageManager::Instance();
    if (!sm || !sm->crntDragItem || !target) return;
    owner->world().log(target->gameObject()->name() + "に" + sm->crntDragItem->itemName + "がドロップされました");
}

void gainItem(int itemID) {
    if (auto* sm = StageManager::Instance()) sm->AddItemPanel(itemID);
}

void consumeDragged() {
    if (auto* sm = StageManager::Instance()) sm->FinishDragging();
}

void jump(eng::GameObject* o) {
    if (auto* tm = TweenManager::Instance(); tm && o) tm->JumpObject(o);
}

void changeSprite(const eng::Ref<eng::Image>& image, const std::vector<std::string>& sprites, int k) {
    eng::Image* img = image.get();
    // Valid entries run from 0 to size - 1: with three sprites, 2 is taken and 3 leaves the image
    // as it was.
    if (!img || k < 0 || k >= static_cast<int>(sprites.size())) return;
    img->sprite = sprites[k];
    // A name the sprite table doesn't know still goes into the image, but the old size stays.
    if (const eng::Sprite* s = img->world().sprites().find(sprites[k])) img->gameObject()->rect.sizeDelta = s->pixelSize;
}

void flip(eng::Image* image) {
    // Alpha 1 becomes 0 and 0.25 becomes 0.75. A second flip brings the alpha back but not an
    // earlier tint, since the colour is reset to white.
    if (image) image->color = eng::Color{1, 1, 1, 1 - image->color.a};
}

void toggle(eng::GameObject* o) {
    if (o) o->setActive(!o->activeSelf());
}

void toggleDrawing(eng::Image* image) {
    if (image) image->enabled = !image->enabled;
}

void fire(const eng::Ref<eng::Animator>& animator, const std::string& trigger) {
    if (auto* a = animator.get()) a->setTrigger(trigger);
}

void fire(eng::Component* prop, const char* trigger) {
    if (auto* a = prop->gameObject()->getComponent<eng::Animator>()) a->setTrigger(trigger);
}

void setTappable(const eng::Ref<RoomObjBtnCtrl>& target, bool tappable) {
    if (RoomObjBtnCtrl* t = target.get())
        if (auto* img = t->gameObject()->getComponent<eng::Image>()) img->raycastTarget = tappable;
}

void playSE(const std::string& id) {
    if (auto* sm = StageManager::Instance()) sm->playSE(id);
}

namespace {
// Plays `tween` on `o` with taps blocked meanwhile (the touch blocker on the "Manager" object).
void playBlockingTouch(eng::Component* owner, eng::GameObject* o, std::unique_ptr<eng::Tween> tween,
                       std::function<void()> done) {
    // Without the "Manager" object or its blocker the tween still plays and `done` still runs;
    // taps are just not blocked.
    eng::GameObject* manager = owner->world().findByName("Manager");
    OverRayManager* blocker = manager ? manager->getComponent<OverRayManager>() : nullptr;
    auto seq = std::make_unique<eng::Sequence>();
    seq->appendCallback([blocker] {
        if (blocker) blocker->EnableTouchScreen(false);
    });
    seq->append(std::move(tween));
    // Touch comes back before `done` runs, so a `done` that starts another blocking move doesn't
    // have that block lifted by this sequence. `done` is called unchecked and must not be empty.
    seq->appendCallback([blocker, done = std::move(done)] {
        if (blocker) blocker->EnableTouchScreen(true);
        done();
    });
    seq->target = o->handle();
    seq->hasTarget = true;
    owner->world().tweens().play(std::move(seq));
}
}  // namespace

// The goal is fixed at the call from the current position: from (10, 20), a `by` of (0, 50) ends
// at (10, 70). With a null object nothing plays and `done` never runs.
void slideBlockingTouch(eng::Component* owner, eng::GameObject* o, eng::Vec2 by, float seconds, eng::Ease ease,
                        std::function<void()> done) {
    if (!o) return;
    playBlockingTouch(owner, o, eng::moveTo(o, o->rect.anchoredPosition + by, seconds, ease), std::move(done));
}

void turnBlockingTouch(eng::Component* owner, eng::GameObject* o, float degrees, float seconds, eng::Ease ease,
                       std::function<void()> done) {
    if (!o) return;
    // The angle is added without wrapping: 350 plus 30 asks for 380, not 20.
    playBlockingTouch(owner, o, eng::rotateTo(o, o->rect.rotation + degrees, seconds, ease), std::move(done));
}

void hideGameUI() {
    if (auto* ui = GameUICtrl::instance()) ui->HideGameUI();
}

void later(eng::Component* owner, double ms, std::function<void()> fn) { owner->world().scheduler().after(owner, ms, std::move(fn)); }

// Without a FirebaseManager the answer is true, so stages then start by themselves.
bool hideStartBtn() {
    auto* fb = FirebaseManager::Instance();
    return fb ? fb->hideStartBtn : true;
}

void onStartTap(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& startBtn, std::function<void()> push) {
    onTap(owner, startBtn, [push] {
        playSE("btn");
        push();
    });
}

void bindStartBtn(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& startBtn, std::function<void()> push) {
    // Only hides: with the switch off the button keeps whatever state it had. The tap is bound
    // either way, so the button works if it is shown later.
    if (hideStartBtn()) setShown(startBtn, false);
    onStartTap(owner, startBtn, std::move(push));
}

bool startSoon(eng::Component* owner, double ms, std::function<void()> push) {
    if (!hideStartBtn()) return false;
    hideGameUI();
    later(owner, ms, std::move(push));
    return true;
}

void startSoonOrShow(eng::Component* owner, double ms, const eng::Ref<RoomObjBtnCtrl>& startBtn,
                     std::function<void()> push) {
    if (!startSoon(owner, ms, std::move(push))) setShown(startBtn, true);
}

void bindCurtain(eng::Component* owner, const eng::Ref<eng::Button>& closed, const eng::Ref<eng::Button>& open) {
    // Makes a tap handler for either direction. Only the closed half is ever switched, and its
    // reference is copied so the handlers can outlive this call.
    auto shut = [closed](bool shown) {
        return [closed, shown] {
            playSE("curtain");
            setShown(closed, shown);
        };
    };
    onTap(owner, closed, shut(false));
    onTap(owner, open, shut(true));
}

void requestGunMerge() {
    if (auto* panel = GetItemPanelCtrl::instance()) panel->isMergeAirGun = true;
}

// `clear` is tested first and wins whatever `hasGun` says; (false, true) gives "miss1".
const char* gunOutcome(bool clear, bool hasGun) { return clear ? "clear" : hasGun ? "miss1" : "miss0"; }

bool gainItemWithin(int itemID, size_t limit) {
    auto* sm = StageManager::Instance();
    if (!sm) return false;
    // Counted before adding: with a limit of 3, two held items let a third in, while three held
    // show the panel and return false.
    if (sm->crntItemList.size() >= limit) {
        if (auto* panel = sm->noGetItemPanel.get()) panel->showPanel();
        return false;
    }
    sm->AddItemPanel(itemID);
    return true;
}

}  // namespace th::kit
