#pragma once
// Makes the panel it sits on modal: while the panel is active the in-stage buttons and item bar
// are covered, so a tap can only reach the panel (its own backdrop covers the room).
#include "engine/scene/component.h"

namespace th {

class ModalPanel : public eng::Component {
    ENG_TYPE(ModalPanel, eng::Component)
public:
    void onEnable() override;
    void onDisable() override;

private:
    bool covering_ = false;
};

}  // namespace th
