#pragma once
// The medium rectangle ad unit: created centred and hidden until a result panel asks for it.
#include "engine/scene/component.h"

namespace th {

class MAXRectanManager : public eng::Component {
    ENG_TYPE(MAXRectanManager, eng::Component)
public:
    std::string mrecAdUnitId;  // from the settings; never logged

    void InitializeMRecAds();
    void ShowRectangle();
    void HideRectangle();
};

}  // namespace th
