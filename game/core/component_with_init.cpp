/*
 * Delays a component's virtual Init until the first request, guarded by a flag that is also a
 * scene field.
 */
#include "game/core/component_with_init.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(ComponentWithInit)
void ComponentWithInit::describe(eng::TypeBuilder<ComponentWithInit>& t) {
    t.field("_isInitialized", &ComponentWithInit::_isInitialized, "Init has run");
}

void ComponentWithInit::InitIfNeeded() {
    if (_isInitialized) return;
    Init();
    // The flag is set only after Init returns, so Init must not call InitIfNeeded itself.
    _isInitialized = true;
}

}  // namespace th
