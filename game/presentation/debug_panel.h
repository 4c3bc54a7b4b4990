#pragma once
// The developers' panel of the main scene: a corner button opens and closes its window, and a
// button can load a scene through the fader (the way to the ending).
#include <string>

#include "engine/scene/component.h"

namespace th {

class DebugPanel : public eng::Component {
    ENG_TYPE(DebugPanel, eng::Component)
public:
    eng::ObjRef window;

    void Toggle();
    void LoadScene(const std::string& scene);
};

}  // namespace th
