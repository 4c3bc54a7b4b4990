#pragma once
// The game's sounds, made at start-up from small recipes (tones with pitch glides, filtered noise
// and a formant voice for the boy and the robber), so no sound files are shipped.
#include <string>
#include <vector>

namespace backend_common {

using Samples = std::vector<float>;  // mono, -1..1

// Every effect ID the game plays, each with a recipe of its own.
const std::vector<std::string>& effectIds();
// The effect for an ID (peak just under full scale); empty for an unknown ID.
Samples synthesiseEffect(const std::string& id, int sampleRate);
// A quiet music loop whose end runs into its start without a seam.
Samples synthesiseMusic(int sampleRate);

}  // namespace backend_common
