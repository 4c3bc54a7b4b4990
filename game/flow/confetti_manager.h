#pragma once
// A smaller shower of paper pieces that any scene can hold: 50 pieces from the top.
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace th {

class ConfettiManager : public eng::Component {
    ENG_TYPE(ConfettiManager, eng::Component)
public:
    static constexpr int kPieces = 50;
    eng::ObjRef Kami;    // the paper-piece template (kept hidden)
    eng::ObjRef canvas;  // where the pieces go

    void start() override;

private:
    eng::Routine shower();
};

}  // namespace th
