#pragma once
// The on-screen line that tells the player progress is not being kept: shown for the whole run
// when the data folder cannot hold the progress store and the game plays on an in-memory one.
#include <string>

namespace eng {
class World;
}

namespace app {

// The notice's text in the language of the world's platform.
std::string memoryOnlyNoticeText(const std::string& languageTag);
// Adds the notice as an object that survives scene loads and never takes a tap.
void showMemoryOnlyNotice(eng::World& world);

}  // namespace app
