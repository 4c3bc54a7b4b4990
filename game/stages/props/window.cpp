/*
 * Turns taps into open and close triggers. The flag isOpen has two writers: the tap sets it and
 * CloseFlag clears it.
 */
#include "game/stages/props/window.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"
#include "engine/anim/animator.h"

namespace th {

ENG_REGISTER(Window)
void Window::describe(eng::TypeBuilder<Window>& t) {
    t.field("_animator", &Window::_animator, "the window animation (triggers open, close)");
    t.fires("_animator", {"open", "close"});
    t.field("leftWindow", &Window::leftWindow, "tap area of the window");
    t.field("isOpen", &Window::isOpen, "open, or closing until the clip ends");
    t.method("CloseFlag", &Window::CloseFlag);
}

void Window::start() {
    kit::onTap(this, leftWindow, [this] {
        kit::playSE("window");
        auto* a = _animator.get();
        // A tap while the window is still closing asks for close again, not open.
        if (isOpen) {
            if (a) a->setTrigger("close");  // isOpen stays set until the clip calls CloseFlag
        } else {
            if (a) a->setTrigger("open");
            // Set at once, so a second tap during the opening already asks to close.
            isOpen = true;
        }
    });
}

// Until this is called, each tap on an open window only asks to close.
void Window::CloseFlag() { isOpen = false; }

}  // namespace th
