#pragma once
// The words stages, room props and puzzle panels are written in: taps and drops, items, looks,
// triggers, sounds, and the start rules and bindings many stages share. Everything here skips a
// reference that does not resolve.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/shown.h"

namespace th::kit {

using th::isShown;
using th::setShown;

// --- taps and drops ---------------------------------------------------------------------------
// Runs `fn` on every tap of the object.
void onTap(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void()> fn);
void onTap(eng::Component* owner, eng::Button* button, std::function<void()> fn);
inline void onTap(eng::Component* owner, const eng::Ref<eng::Button>& b, std::function<void()> fn) {
    onTap(owner, b.get(), std::move(fn));
}
// The button that sits on the image's own object.
void onTap(eng::Component* owner, const eng::Ref<eng::Image>& image, std::function<void()> fn);
// Runs `fn` with the dragged item's ID on every drop onto the object while an item is dragged.
void onDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void(int itemID)> fn);
// Writes the drop line: "<object>に<item>がドロップされました".
void logDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target);

// --- items ------------------------------------------------------------------------------------
// Adds the item and shows the get-item panel for it.
void gainItem(int itemID);
// Gains the item and hides the picture it was taken from.
template <class T>
void take(const eng::Ref<T>& picture, int itemID) {
    gainItem(itemID);
    setShown(picture, false);
}
// Removes the dragged item from the inventory and hides the dragged picture.
void consumeDragged();

// A room object stops (or starts) taking taps and drops: its picture no longer catches the finger.
void setTappable(const eng::Ref<RoomObjBtnCtrl>& target, bool tappable);

// --- looks ------------------------------------------------------------------------------------
// One hop in place.
void jump(eng::GameObject* o);
template <class T>
void jump(const eng::Ref<T>& r) {
    if (T* c = r.get()) jump(c->gameObject());
}
// The image takes entry `k` of `sprites` at the sprite's own size.
void changeSprite(const eng::Ref<eng::Image>& image, const std::vector<std::string>& sprites, int k);
// White with alpha 1 minus the current alpha.
void flip(eng::Image* image);
inline void flip(const eng::Ref<eng::Image>& r) { flip(r.get()); }
// Moves the object by `by` (canvas units, y down) over `seconds`, with taps blocked meanwhile
// (the touch blocker on the "Manager" object); `done` runs once it has arrived.
void slideBlockingTouch(eng::Component* owner, eng::GameObject* o, eng::Vec2 by, float seconds, eng::Ease ease,
                        std::function<void()> done);
// Turns the object by `degrees` (clockwise) over `seconds`, with taps blocked meanwhile.
void turnBlockingTouch(eng::Component* owner, eng::GameObject* o, float degrees, float seconds, eng::Ease ease,
                       std::function<void()> done);
// Shows a hidden object, hides a shown one.
void toggle(eng::GameObject* o);
template <class T>
void toggle(const eng::Ref<T>& r) {
    if (T* c = r.get()) toggle(c->gameObject());
}
inline void toggle(const eng::ObjRef& r) { toggle(r.get()); }
// Switches the image's drawing on or off; its object stays shown.
void toggleDrawing(eng::Image* image);
inline void toggleDrawing(const eng::Ref<eng::Image>& r) { toggleDrawing(r.get()); }

// --- triggers, sounds, the in-stage UI --------------------------------------------------------
void fire(const eng::Ref<eng::Animator>& animator, const std::string& trigger);
// The animator on the component's own object (skipped when the scene gives it none).
void fire(eng::Component* prop, const char* trigger);
void playSE(const std::string& id);
void hideGameUI();
// Runs `fn` after `ms` milliseconds (0: on the next timer tick).
void later(eng::Component* owner, double ms, std::function<void()> fn);

// --- start rules ------------------------------------------------------------------------------
// The build switch: stages start by themselves once the deciding action is done.
bool hideStartBtn();
// Under the build switch the start button is hidden; a tap on it plays "btn", then `push`.
void bindStartBtn(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& startBtn, std::function<void()> push);
// A tap on the start button plays "btn", then `push` (whatever the build switch says).
void onStartTap(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& startBtn, std::function<void()> push);
// The deciding action is done: under the build switch the in-stage UI hides and `push` runs `ms`
// later. Returns false (and does nothing) when the switch is off and the player starts by hand.
bool startSoon(eng::Component* owner, double ms, std::function<void()> push);
// As startSoon; with the switch off the start button is shown instead.
void startSoonOrShow(eng::Component* owner, double ms, const eng::Ref<RoomObjBtnCtrl>& startBtn,
                     std::function<void()> push);

// --- the gun and its scope, limited taking ---------------------------------------------------
// Closing the get-item panel will turn everything held into the air gun with the scope (item 3).
void requestGunMerge();
// The outcome of a gun stage: "clear" with the scoped gun, "miss1" with the gun alone, else "miss0".
const char* gunOutcome(bool clear, bool hasGun);
// Adds the item with the get-item panel, unless `limit` items are already held: then the no-get
// panel shows and nothing is added. True when the item was taken.
bool gainItemWithin(int itemID, size_t limit);

// --- shared bindings --------------------------------------------------------------------------
// A curtain half: a tap on the closed half hides it (the open one lies beneath), a tap on the
// open one brings the closed half back; both play "curtain".
void bindCurtain(eng::Component* owner, const eng::Ref<eng::Button>& closed, const eng::Ref<eng::Button>& open);
// A tap on the button plays the sound and toggles the object.
template <class B, class T>
void toggleOnTap(eng::Component* owner, const B& button, const char* sound, const T& target) {
    onTap(owner, button, [sound, target] {
        playSE(sound);
        toggle(target);
    });
}
// The same for an image that is drawn or not while its object stays shown (a stove's fire, running water).
template <class B>
void toggleDrawingOnTap(eng::Component* owner, const B& button, const char* sound, const eng::Ref<eng::Image>& image) {
    onTap(owner, button, [sound, image] {
        playSE(sound);
        toggleDrawing(image);
    });
}

}  // namespace th::kit
