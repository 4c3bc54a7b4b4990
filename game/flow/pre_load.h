#pragma once
// The start-up scene's component: holds the long-lived services (they are created with this scene
// and survive every load), waits briefly for the remote configuration's one fetch so the title and
// the main scene see the same values, then goes on to the title, or straight to the main scene in
// a test setting.
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace th {

class PreLoad : public eng::Component {
    ENG_TYPE(PreLoad, eng::Component)
public:
    bool TestMode = false;
    float fetchWaitSeconds = 3;
    void start() override;

private:
    eng::Routine waitThenLoad();
};

}  // namespace th
