#include "game/core/panels/panel_base.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(PanelBase)
void PanelBase::describe(eng::TypeBuilder<PanelBase>& t) {
    t.method("showPanel", &PanelBase::showPanel);
    t.method("hidePanel", &PanelBase::hidePanel);
}

void PanelBase::showPanel() { gameObject()->setActive(true); }

void PanelBase::hidePanel() { gameObject()->setActive(false); }

}  // namespace th
