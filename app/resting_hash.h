#pragma once
// The hash of the observable state that the driver's `state` reports and the explorer tells states
// apart by: every object, hidden ones too (a closed code-lock panel keeps its wheels where they
// were; the stages not being played are left out), except that what looping
// animation clips move (a tutorial hand's sway, a blinking light) is left out and each animator's
// current state is hashed instead; likewise a slot reel's pictures are left out and the symbol on its
// centre line is hashed instead, and the position of an object marked `Drifting` (a sun that code
// moves across the sky) is left out. A state at rest then hashes the same whenever it is looked at,
// however long the play took to get there. Objects that survive scene loads (the services: ads,
// sound, analytics, the scene flow) are left out too: they carry what one play leaves to the next,
// such as the ads' pacing clock, and are no part of a stage's state.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class World;
}

namespace app {

// `extra` is what the driver's `state` adds: {"items": [...], "stage": {...}}.
uint64_t restingStateHash(eng::World& w, const nlohmann::json& extra);
// The positions that hash leaves out of `Drifting` objects: when it changes at rest, time itself
// is a move (waiting changes what comes next).
uint64_t driftingHash(eng::World& w, const nlohmann::json& extra);
// Each counted object's own part of that hash, by path: shows what changed between two looks.
std::map<std::string, uint64_t> restingObjectHashes(eng::World& w, const nlohmann::json& extra);

}  // namespace app
