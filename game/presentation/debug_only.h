#pragma once
// Marks a developers' object: without the debug tools (the --debug option) the object removes
// itself before anything on it or under it runs, so a player never meets it.
#include "engine/scene/component.h"

namespace th {

class DebugOnly : public eng::Component {
    ENG_TYPE(DebugOnly, eng::Component)
public:
    void awake() override;
};

// Whether the current run has the debug tools.
bool debugToolsOn(eng::World& world);

}  // namespace th
