#pragma once
// A TV that slides to the left at a tap and, when the scene allows it, back at the next.
#include "engine/scene/component.h"

namespace th {

class TVsetMoveRS : public eng::Component {
    ENG_TYPE(TVsetMoveRS, eng::Component)
public:
    bool isLeft = false;
    bool NoReturn = false;  // set: taps take the TV left and right by turns; cleared: it stays left
    void TapMe();
};

}  // namespace th
