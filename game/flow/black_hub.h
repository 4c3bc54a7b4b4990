#pragma once
// The short black scene before the ending: after a second it fades over to "Ending".
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace th {

class BlackHub : public eng::Component {
    ENG_TYPE(BlackHub, eng::Component)
public:
    static constexpr float kWait = 1.0f;
    static constexpr float kFadeInterval = 0.5f;
    void start() override;

private:
    eng::Routine goToEnding();
};

}  // namespace th
