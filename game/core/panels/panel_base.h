#pragma once
// A panel shows and hides its own object.
#include "engine/scene/component.h"

namespace th {

class PanelBase : public eng::Component {
    ENG_TYPE(PanelBase, eng::Component)
public:
    void showPanel();
    void hidePanel();
    bool isShown() const { return gameObject()->activeSelf(); }
};

}  // namespace th
