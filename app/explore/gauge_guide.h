#pragma once
// Gauge locks, read the way a player reads them. A button whose press raises one picture's fill by a
// fixed share is a gauge (its levels run 0 to N and round again); the small symbol drawn on the
// button names it. The clues are pictures in the rooms that stand bars of one line over symbols of
// two kinds or more (a row of candles over their marks): a bar over a gauge's symbol that has come
// out shorter than the tallest one seen over that symbol at the same place (the candle burnt down)
// gives the level to set, as its share of that tallest bar. Instead of
// pressing a gauge once at a time, the explorer turns it straight to each level so read, and leaves
// it alone (after the one press that showed it to be a gauge) until a level has been read; states
// met before that keep their gauges as they are, as a player who has not seen the clue would.
//
// A turn of several presses is written "N* COMMAND", as for the dials.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

// Picture path -> the share of it that is filled (only the pictures drawn partly filled, and the
// known gauges).
using ShownFills = std::map<std::string, float>;

class GaugeGuide {
public:
    // Remembers what the live play shows in the state `hash`: the fills, and the bar levels of the
    // pictures in view; true when a level was new.
    bool look(eng::World& w, uint64_t hash);
    // Learns from one plain press that led from the state `before` to `after`; true when it found a
    // new gauge.
    bool learnPress(eng::World& w, const std::string& action, uint64_t before, uint64_t after);
    bool isGauge(const std::string& action) const { return gauges_.count(action) != 0; }
    // The actions to offer for `action` in the state `hash`: the action itself, or, for a gauge, one
    // turn to each level read for its symbol (none while none is read).
    std::vector<std::string> expand(const std::string& action, uint64_t hash) const;
    size_t gauges() const { return gauges_.size(); }
    // The levels read for the gauge pressed by `action` (none for another action).
    std::set<int> levelsOf(const std::string& action) const;
    // Symbol -> the levels read for the gauges that carry it.
    std::map<std::string, std::set<int>> levelsBySymbol() const;

private:
    struct Gauge {
        std::string picture;  // the filled picture
        std::string symbol;   // the shape kind drawn on the button
        int steps = 0;        // presses from empty to full
    };
    std::map<std::string, Gauge> gauges_;            // by press command
    std::map<uint64_t, ShownFills> fills_;            // by state
    std::map<std::string, float> tallest_;           // place and symbol -> the tallest bar seen there
    std::map<std::string, std::set<float>> heights_;  // place and symbol -> the bar heights seen there
};

}  // namespace app
