#pragma once
// A component that runs its one-time set-up (`Init`) the first time someone asks for it.
#include "engine/scene/component.h"
#include "game/core/live_ref.h"

namespace th {

class ComponentWithInit : public eng::Component, public Tracked {
    ENG_TYPE(ComponentWithInit, eng::Component)
public:
    bool _isInitialized = false;

    // Runs Init once; later calls do nothing.
    void InitIfNeeded();
    virtual void Init() {}
};

}  // namespace th
