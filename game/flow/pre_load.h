#pragma once
// The start-up scene's component: goes on to the title, or straight to the main scene in a test
// setting.
#include "engine/scene/component.h"

namespace th {

class PreLoad : public eng::Component {
    ENG_TYPE(PreLoad, eng::Component)
public:
    bool TestMode = false;
    void start() override;
};

}  // namespace th
