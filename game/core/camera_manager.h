#pragma once
// Moves the view to a room: the view itself never moves, the stage content slides so that the
// chosen room sits at the origin.
#include "game/core/singleton_component.h"

namespace th {

class CameraManager : public SingletonComponent<CameraManager> {
    ENG_TYPE(CameraManager, SingletonComponent<CameraManager>)
public:
    eng::ObjRef mainCam;  // kept for the scene; not used

    // At once, no animation.
    void moveCam(eng::GameObject* stageRT, eng::GameObject* roomRT);
};

}  // namespace th
