#pragma once
// Switches the picture on its own object to a Japanese or Chinese one, at the picture's own size.
#include "engine/scene/component.h"
#include "game/core/sprite_name.h"

namespace th {

class LocalizeImg : public eng::Component {
    ENG_TYPE(LocalizeImg, eng::Component)
public:
    SpriteName ImageJP;  // empty: keep the scene's picture
    SpriteName ImageCH;

    void start() override;
};

}  // namespace th
