#pragma once
// What a player can do in a stage right now, as driver commands: a tap on every button and room
// object a press reaches, and a drag of every held item onto every object that takes drops.
//
// Left out, because they lead out of the stage and are covered by their own tests: the menu, hint
// and skip buttons with their panels (and the skip buttons on the menu and game-over panels), the
// result panels and the stage select, and anything that belongs to ads or videos. Taps on item-bar
// slots and drops onto slots are left out too: nothing in the game listens to them.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

class GameBridge;

struct LeftOut {
    std::string path;
    std::string why;
};

struct PlayerActions {
    std::vector<std::string> commands;  // "tap PATH" or "drag SLOT PATH", in the order the controls are drawn
    std::vector<LeftOut> leftOut;       // controls a press reaches that are not explored
};

// With `taps`, held items are used by tap-then-tap ("use SLOT PATH") instead of "drag SLOT PATH".
PlayerActions playerActions(eng::World& w, GameBridge& game, bool taps = false);

// Why a control is not explored ("menu", "hints", ...), or "" when it is.
std::string leftOutBecause(eng::World& w, const std::string& path, const std::string& field);

}  // namespace app
