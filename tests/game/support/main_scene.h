#pragma once
// Helpers for tests on the main scene.
#include <string>
#include <vector>

#include "game/core/stage_manager.h"
#include "tests/game/support/game_world.h"

namespace th::test {

// Loads "Main" for a returning player (the stage select opens, no stage is current) or, with
// `newPlayer`, for a first start (position 0 starts with the tutorial).
StageManager* loadMain(GameWorld& g, bool newPlayer = false);
// Puts a remote stage order in force for the cohort and reapplies it to the stage list.
void applyOrder(StageManager* sm, const std::vector<int>& order);
// The identity order of 64 stages with the stage at scene position `scenePos` moved to play
// position `play` (the two swap places).
std::vector<int> orderPlacing(int scenePos, int play);
std::string stagePath(const std::string& name);

}  // namespace th::test
