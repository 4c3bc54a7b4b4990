#pragma once
// The first stage's tutorial hand lives in that stage's own file, which the panels' files cannot
// refer to; the tutorial and get-item panels find it by its path in the main scene.
#include "engine/scene/world.h"

namespace th {

inline constexpr const char* kFirstStageHandPath = "StageListWrap/RengaStage/room0/RengaTuto";

inline eng::GameObject* findFirstStageHand(eng::World& world) { return world.findByPath(kFirstStageHandPath); }

}  // namespace th
