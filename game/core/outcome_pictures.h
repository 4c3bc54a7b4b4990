#pragma once
// The last frame of every outcome the player sees, kept as a small picture in the platform's cache
// (memory, and the data folder's cache) for the endings collection. Nothing else is stored.
#include <memory>
#include <string>

#include "engine/ui/picture.h"

namespace eng {
class World;
}

namespace th {

class StageBase;

inline constexpr int kClearOutcome = -1;  // `ending` of a clear

// Cache key: "outcome-<StageName>-clear" or "outcome-<StageName>-<ending>".
std::string outcomePictureKey(const std::string& stageName, int ending);
// Takes the picture of the stage as it stands now (the outcome's last frame).
void keepOutcomePicture(StageBase& stage, int ending);
// The picture kept for that outcome, or null when none was taken (or the cached file is damaged).
std::shared_ptr<const eng::Picture> outcomePicture(eng::World& w, const std::string& stageName, int ending);

}  // namespace th
