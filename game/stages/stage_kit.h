#pragma once
// The words every stage is written in: drop on X (only while an item is dragged), gain item N,
// consume the dragged item, jump X, change the boy's sprite, flip an image, fire a trigger, and the
// build switch that starts a stage without a start button.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class StageBase;

namespace kit {

// Runs `fn` on every tap of the object.
void onTap(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void()> fn);
// Runs `fn` with the dragged item's ID on every drop onto the object while an item is dragged.
void onDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void(int itemID)> fn);
// Writes the drop line: "<object>に<item>がドロップされました".
void logDrop(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target);

// Adds the item and shows the get-item panel for it.
void gainItem(int itemID);
// Removes the dragged item from the inventory and hides the dragged picture.
void consumeDragged();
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
void fire(const eng::Ref<eng::Animator>& animator, const std::string& trigger);
void setShown(eng::GameObject* o, bool shown);
template <class T>
void setShown(const eng::Ref<T>& r, bool shown) {
    if (T* c = r.get()) setShown(c->gameObject(), shown);
}
void hideGameUI();
void playSE(const std::string& id);
// The build switch: stages start by themselves once the deciding action is done.
bool hideStartBtn();
// Runs `fn` after `ms` milliseconds (0: on the next timer tick).
void later(eng::Component* owner, double ms, std::function<void()> fn);

}  // namespace kit
}  // namespace th
