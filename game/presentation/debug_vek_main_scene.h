#pragma once
// Developers' game-speed button of the main scene: x3, x5, x1 in turn. The choice is kept across
// scene loads, and a main scene holding it starts at the chosen speed (x3 at first). It exists
// only on the debug panel.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace th {

class VekDebugMainScene : public eng::Component {
    ENG_TYPE(VekDebugMainScene, eng::Component)
public:
    static inline int changetimeID = 0;
    eng::Ref<eng::Text> changeTimeBtnTxt;

    void start() override;
    void ChangeSPD();

private:
    void applySpeed();
};

}  // namespace th
