#pragma once
// What the headless driver reads of the game: the current stage, the inventory, the stage objects
// of the main scene, and the way to start a play.
#include <optional>
#include <string>
#include <vector>

namespace th {

struct StageInfo {
    int play = -1;      // play position
    int scenePos = -1;  // index among the stage objects
    std::string name;   // the stage object's name
    std::string path;
    int room = 0;
    int rooms = 0;
};

struct StageEntry {
    int scenePos = 0;
    std::string name;
    bool built = false;  // a real stage, not a placeholder
};

std::optional<StageInfo> currentStage();
// Item IDs held, in order of pick-up.
std::vector<int> inventory();
// The item-bar slot chosen for tap-then-tap, or -1.
int selectedSlot();
// Empty until the main scene exists.
std::vector<StageEntry> stageEntries();
// Paths of the item-bar slots, left to right.
std::vector<std::string> itemSlotPaths();
// Starts play position `play` as a player would: from any scene to the main scene (title start
// button and so on), then the stage select's way (block gate, fade, reload of the main scene); the
// stage is current on return. False with a reason when it cannot, naming the notice of a locked block.
bool startPlay(long long play, std::string& error);

}  // namespace th
