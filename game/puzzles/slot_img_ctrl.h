#pragma once
// One symbol picture on a slot reel. Positions are the reel's own: y = 0 at the top window row,
// negative further down, so a picture moving down the reel has a falling y and wraps to a greater one.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/sprite_name.h"

namespace th {

class SlotImgCtrl : public eng::Component {
    ENG_TYPE(SlotImgCtrl, eng::Component)
public:
    eng::ObjRef thisTrn;
    eng::Ref<eng::Image> slotImg;
    float lastPos = 0;

    // Places the picture at reel height `yPos`; true when it went up (wrapped round to the top).
    bool setPos(float yPos);
    void setImg(const SpriteName& sprite);
};

}  // namespace th
