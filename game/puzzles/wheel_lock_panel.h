#pragma once
// What the knob lock and the letter lock share: a close button that plays "btn" and hides the
// panel, four buttons each turning one wheel, and the lock graphic hidden when the answer is met.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace th {

class WheelLockPanel : public eng::Component {
    ENG_TYPE(WheelLockPanel, eng::Component)
public:
    eng::Ref<eng::Button> closeBtn;
    std::vector<eng::Ref<eng::Button>> puzzleBtns;
    eng::ObjRef redLampAndBolt;

    void showPnl();
    void hidePnl();
    void OnClear();

protected:
    // Binds the close button, and a tap on wheel button i to `turn(i)`.
    void bindButtons(std::function<void(int)> turn);
};

}  // namespace th
