#pragma once
// Slot reels, read the way a player reads them. A column of pictures that runs down by itself is a
// spinning reel; the button right below its window is its stop button; the pictures it shows are
// its symbols, and the middle of its window (the part of the column no later picture covers) is its
// centre line. A stop pressed whenever the explorer gets to it would leave the reel wherever the time
// the play took happened to put it, so the explorer instead watches the reel until the symbol it
// wants comes up to the centre line, and presses then: one such action for each symbol it has seen.
//
// Such an action is written "stop on SYMBOL: COMMAND".
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/explore/play_session.h"

namespace eng {
class World;
}

namespace app {

struct StopOn {
    std::string symbol;   // the sprite wanted on the centre line
    std::string command;  // the stop button's tap
};
std::optional<StopOn> splitStopOn(const std::string& action);

// One look at a reel column: its pictures (centres on the canvas, top to bottom), which of them show,
// its centre line and the distance between two pictures.
struct ReelLook {
    struct Picture {
        std::string path;
        std::string sprite;
        float y = 0;
        bool shown = false;
    };
    std::vector<Picture> pictures;
    float centre = 0;
    float step = 0;
    float left = 0, right = 0, bottom = 0;  // the column's sides and the bottom of its window
};
std::optional<ReelLook> lookAtReel(eng::World& w, const std::string& column);

class ReelGuide {
public:
    static constexpr int kMaxWaits = 12;  // looks before a stop is pressed whatever the reel shows

    // Looks at the live play twice, a frame apart (`oneFrame` runs one): learns the reels that spin
    // in the state `hash`, their stop buttons among `commands` and the symbols they show. True when a
    // symbol was new.
    bool look(eng::World& w, const std::function<void()>& oneFrame, uint64_t hash,
              const std::vector<std::string>& commands);
    bool isStop(const std::string& command) const { return columns_.count(command) != 0; }
    // The actions to offer for `action` in the state `hash`: the action itself, or, for the stop
    // button of a reel spinning there, one stop on each symbol seen.
    std::vector<std::string> expand(const std::string& action, uint64_t hash) const;
    // Runs a "stop on" action through `act` (a command with its settle): waits until the symbol will
    // land on the centre line, then presses.
    StepOutput stop(eng::World& w, const StopOn& s, const std::function<StepOutput(const std::string&)>& act) const;
    const std::set<std::string>& symbols() const { return symbols_; }
    size_t reels() const { return columns_.size(); }

private:
    std::map<std::string, std::string> columns_;            // stop command -> its reel column
    std::map<uint64_t, std::set<std::string>> spinningAt_;  // state -> stop commands of reels spinning there
    std::set<std::string> symbols_;
};

}  // namespace app
