#pragma once
// The code-locked two-door shelf of the radio-control stage: its upper door catches taps only once
// the code lock opens; opening it shows the two items behind it and makes them takeable.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace th {

class ClosetRadicon : public eng::Component {
    ENG_TYPE(ClosetRadicon, eng::Component)
public:
    eng::Ref<eng::Image> closet_up, closet_bottom, closet_item, closet_item2, closetItemCollision, closetItem2Collision;
    void start() override;
};

}  // namespace th
