#pragma once
// A panel shows and hides its own object.
#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace th {

class PanelBase : public eng::Component {
    ENG_TYPE(PanelBase, eng::Component)
public:
    void showPanel();
    void hidePanel();
    bool isShown() const { return gameObject()->activeSelf(); }
};

// Binds a panel button: every tap plays "btn" first, then runs `fn`.
void onButtonTap(eng::Component* owner, const eng::Ref<eng::Button>& button, std::function<void()> fn);

}  // namespace th
