#pragma once
// The few words room props are written in: a tap on a button or on the button of an image's
// object, to toggle an object, to toggle an image's drawing, and the props' sounds.
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th::props {

void onClick(eng::Component* owner, eng::Button* button, std::function<void()> fn);
inline void onClick(eng::Component* owner, const eng::Ref<eng::Button>& b, std::function<void()> fn) {
    onClick(owner, b.get(), std::move(fn));
}
// The button that sits on the image's own object.
void onClick(eng::Component* owner, const eng::Ref<eng::Image>& image, std::function<void()> fn);
void onClick(eng::Component* owner, const eng::Ref<RoomObjBtnCtrl>& target, std::function<void()> fn);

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
void flip(const eng::Ref<eng::Image>& r);
void show(eng::GameObject* o, bool shown);
inline void show(const eng::ObjRef& r, bool shown) { show(r.get(), shown); }
void playSE(const char* id);
// The animator on the prop's own object (null when the scene gives it none).
void fire(eng::Component* prop, const char* trigger);

// A tap on the button plays the sound and toggles the object.
template <class B, class T>
void toggleOnClick(eng::Component* owner, const B& button, const char* sound, const T& target) {
    onClick(owner, button, [sound, target] {
        playSE(sound);
        toggle(target);
    });
}

}  // namespace th::props
