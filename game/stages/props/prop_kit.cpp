/*
 * Carries out the props' shared helpers, some directly and some by passing the call on to the kit.
 * Those done directly do nothing when the button, object, image or animator is missing.
 */
#include "game/stages/props/prop_kit.h"

#include "engine/anim/animator.h"
#include "game/stages/stage_kit.h"

namespace th::props {

void onClick(eng::Component* owner, eng::Button* button, std::function<void()> fn) {
    // The lambda keeps its own copy of fn and drops the click's empty argument.
    if (button) button->onClick().subscribe(owner, [fn](const eng::Unit&) { fn(); });
}

void onClick(eng::Component* owner, const eng::Ref<eng::Image>& image, std::function<void()> fn) {
    // An image whose object has no button passes null on, and the overload above then subscribes
    // nothing.
    if (auto* img = image.get()) onClick(owner, img->gameObject()->getComponent<eng::Button>(), std::move(fn));
}

void onClick(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void()> fn) {
    kit::onTap(owner, target, std::move(fn));
}

void toggle(eng::GameObject* o) {
    if (o) o->setActive(!o->activeSelf());
}

void toggleDrawing(eng::Image* image) {
    if (image) image->enabled = !image->enabled;
}

void flip(const eng::Ref<eng::Image>& r) { kit::flip(r.get()); }

void show(eng::GameObject* o, bool shown) { kit::setShown(o, shown); }

void playSE(const char* id) { kit::playSE(id); }

void fire(eng::Component* prop, const char* trigger) {
    // Only the animator may be missing; prop itself must not be null.
    if (auto* a = prop->gameObject()->getComponent<eng::Animator>()) a->setTrigger(trigger);
}

}  // namespace th::props
