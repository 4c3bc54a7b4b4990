#pragma once
// Animation controllers as authored in scene files: parameters, states with clips, transitions.
//   "animations": { "name": { "parameters": {"go": "trigger", "open": "bool"}, "entry": "idle",
//       "states": { "idle": {"loop": true, "length": 1, "tracks": [...], "events": [...],
//                            "behaviours": [{"type": "...", ...}]}, ... },
//       "transitions": [{"from": "any", "to": "clear", "trigger": "go"},
//                       {"from": "clear", "to": "idle", "atEnd": true}] } }
// A track: {"path": "room0/robber", "prop": "pos", "keys": [[0, [0, 0]], [1, [200, 0]]]}; props are
// pos, scale, rot, color, alpha, active, sprite, text. An event: {"t": 1.5, "method": "gameOver", "arg": 0}.
// Clips that stages share live in a clip library (content/clips/<name>.json) and are used by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/type_info.h"

namespace eng {

class Animator;

// Notified when its state is entered.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& animator) = 0;
};

using BehaviourFactory =
    std::function<std::shared_ptr<StateBehaviour>(const nlohmann::json& params, std::string& error)>;

class StateBehaviourRegistry {
public:
    static StateBehaviourRegistry& instance();
    void add(const std::string& type, BehaviourFactory f) { factories_[type] = std::move(f); }
    const BehaviourFactory* find(const std::string& type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, BehaviourFactory> factories_;
};

enum class TrackProp { Pos, Scale, Rot, Color, Alpha, Active, Sprite, Text };
using KeyValue = std::variant<float, Vec2, Color, bool, std::string>;

struct AnimKey {
    float t;
    KeyValue v;
};
struct AnimTrack {
    std::string path;  // relative to the animator's object; "" is the object itself
    TrackProp prop;
    std::vector<AnimKey> keys;
    std::string where;      // JSON pointer of the track in its file, or of the "clip" that brought it
    bool fromClip = false;  // taken from a library clip
};
struct AnimEvent {
    float t;
    std::string method;
    Arg arg;
    ArgKind kind = ArgKind::None;
    std::string where;  // as for tracks
    bool fromClip = false;
};
struct AnimState {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};
struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::string trigger;
    std::string boolParam;
    bool boolValue = true;
    bool atEnd = false;
};
enum class ParamKind { Trigger, Bool };
struct AnimController {
    std::string name;
    std::map<std::string, ParamKind> params;
    std::vector<AnimState> states;
    int entry = 0;
    std::vector<AnimTransition> transitions;
    int stateIndex(const std::string& n) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == n) return static_cast<int>(i);
        return -1;
    }
};

using ParseFail = std::function<void(const std::string& pointer, const std::string& expected)>;

// A clip of the shared clip library, by name; null when there is none of that name.
using ClipLookup = std::function<const AnimState*(const std::string& name)>;

// Reads one controller; each problem is reported with its JSON pointer below `base` and what was expected.
// A state may start from a library clip:
//   "miss": {"clip": "robber_grabs_boy", "tracks": [...], "events": [{"t": 2.8, "method": "gameOver", "arg": 0}]}
// It has the clip's length, loop, tracks and events; "clipOn": PATH makes the clip's track paths
// relative to that object (a clip written for "" then animates it). The state's own length and loop
// replace the clip's, its own tracks are added (one with the path and prop of a clip track replaces
// that track), and its own events are added.
std::shared_ptr<AnimController> parseController(const std::string& name, const nlohmann::json& v,
                                                const std::string& base, const ParseFail& fail,
                                                const ClipLookup& clips = {});

// Reads a library clip: {"about": "what it shows", "length": s, "loop": bool, "tracks": [...], "events": [...]}.
AnimState parseClip(const std::string& name, const nlohmann::json& v, const std::string& base, const ParseFail& fail);

}  // namespace eng
