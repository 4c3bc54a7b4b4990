/*
 * Switches a panel's own object on and off, and wires panel buttons so that a tap sounds before it
 * acts.
 */
#include "game/core/panels/panel_base.h"

#include "engine/scene/type_builder.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(PanelBase)
void PanelBase::describe(eng::TypeBuilder<PanelBase>& t) {
    t.method("showPanel", &PanelBase::showPanel);
    t.method("hidePanel", &PanelBase::hidePanel);
}

// Not virtual: a derived showPanel hides this one, so calling through a PanelBase pointer skips
// the derived steps.
void PanelBase::showPanel() { gameObject()->setActive(true); }

void PanelBase::hidePanel() { gameObject()->setActive(false); }

void onButtonTap(eng::Component* owner, const eng::Ref<eng::Button>& button, std::function<void()> fn) {
    if (auto* b = button.get())
        b->onClick().subscribe(owner, [fn](const eng::Unit&) {
            playSound("btn");
            fn();
        });
}

}  // namespace th
