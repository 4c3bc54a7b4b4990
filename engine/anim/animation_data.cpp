/*
 * Turns parsed JSON into animation controllers and library clips, and holds the one table of
 * behaviour factories. Both parsers share one routine for a state: it copies the named library
 * clip first, then lays the state's own length, loop, tracks, events and behaviours over it.
 * Problems go to the fail callback with a JSON pointer and the expected shape, and parsing then
 * carries on, so one run can report many mistakes. A returned object therefore does not mean the
 * input was valid; only the callback tells that. Behaviour types have to be registered before a
 * state that names them is parsed.
 */
#include "engine/anim/animation_data.h"

#include <algorithm>
#include <sstream>

#include "engine/scene/json_source.h"

namespace eng {

// The table is built on the first call, so code that registers factories during static
// initialisation, in whatever order, finds it ready.
StateBehaviourRegistry& StateBehaviourRegistry::instance() {
    static StateBehaviourRegistry r;
    return r;
}

namespace {

using json = nlohmann::json;
using Fail = ParseFail;

// Reports each key of v that is not in the allowed list, so a misspelt optional key is not
// silently ignored: "lop" in a state at /a gives /a/lop with the list of known keys. v must be an
// object, which callers check first. Parsing continues whatever the result.
bool checkKeys(const json& v, std::initializer_list<const char*> allowed, const std::string& at, const Fail& fail) {
    bool ok = true;
    for (auto& [k, _] : v.items()) {
        bool known = false;
        // k is a std::string, so this compares text, not pointers.
        for (auto* a : allowed) known |= k == a;
        if (!known) {
            std::string list;
            for (auto* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            fail(at + "/" + pointerToken(k), "one of the known keys (" + list + ")");
            ok = false;
        }
    }
    return ok;
}

// Leaves p untouched when the name is unknown, so the caller must not use p after a false result.
bool parseProp(const std::string& s, TrackProp& p) {
    static const std::map<std::string, TrackProp> names = {
        {"pos", TrackProp::Pos},       {"scale", TrackProp::Scale},   {"rot", TrackProp::Rot},
        {"color", TrackProp::Color},   {"alpha", TrackProp::Alpha},   {"active", TrackProp::Active},
        {"sprite", TrackProp::Sprite}, {"text", TrackProp::Text}};
    auto it = names.find(s);
    if (it == names.end()) return false;
    p = it->second;
    return true;
}

// Stores the value as the KeyValue alternative that belongs to the property, whatever number type
// the JSON held: alpha 1 becomes the float 1, not an integer. out is written only on success.
bool parseValue(TrackProp p, const json& v, KeyValue& out) {
    switch (p) {
        case TrackProp::Pos:
        case TrackProp::Scale:
            // A single number scales both axes alike: 2 becomes (2, 2). A position has no such
            // short form and needs both coordinates.
            if (p == TrackProp::Scale && v.is_number()) {
                out = Vec2{v.get<float>(), v.get<float>()};
                return true;
            }
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                out = Vec2{v[0].get<float>(), v[1].get<float>()};
                return true;
            }
            return false;
        case TrackProp::Rot:
        case TrackProp::Alpha:
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        case TrackProp::Color: {
            Color c;
            if (!v.is_string() || !Color::parse(v.get<std::string>(), c)) return false;
            out = c;
            return true;
        }
        case TrackProp::Active:
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        case TrackProp::Sprite:
        case TrackProp::Text:
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
    }
    // Reached only by a value outside the enum, since each case above returns.
    return false;
}

// Gives the "expected" text for a value that parseValue turned down. The two must change together,
// or authors are told a shape that is not accepted. The default covers sprite and text.
const char* valueShape(TrackProp p) {
    switch (p) {
        case TrackProp::Pos: return "[x, y]";
        case TrackProp::Scale: return "[x, y] or a number";
        case TrackProp::Rot: return "degrees";
        case TrackProp::Alpha: return "a number 0..1";
        case TrackProp::Color: return "\"#rrggbb\" or \"#rrggbbaa\"";
        case TrackProp::Active: return "true or false";
        default: return "a string";
    }
}

// Starts a state from the library clip it names; false when it names none.
bool startFromClip(AnimState& st, const json& v, const std::string& at, const Fail& fail, const ClipLookup& clips) {
    // Subscripting a const json with a missing key is undefined, so the caller checks that "clip"
    // is present before calling.
    const json& name = v["clip"];
    if (!name.is_string()) {
        fail(at + "/clip", "the name of a library clip");
        return false;
    }
    // An empty std::function throws when called, so without a lookup each clip name is treated as
    // unknown.
    const AnimState* clip = clips ? clips(name.get<std::string>()) : nullptr;
    if (!clip) {
        fail(at + "/clip", "a clip of the clip library (\"" + name.get<std::string>() + "\" is none)");
        return false;
    }
    // The assignment below replaces the whole state, name included, so the name is kept aside and
    // put back. Behaviours are copied as shared pointers, so states made from one clip share the
    // same behaviour objects.
    std::string stateName = st.name;
    st = *clip;
    st.name = stateName;
    // Points later messages at the "clip" key that brought the track in, as the state has no
    // "tracks" entry of its own for it.
    for (auto& t : st.tracks) t.where = at + "/clip", t.fromClip = true;
    for (auto& e : st.events) e.where = at + "/clip", e.fromClip = true;
    if (v.contains("clipOn")) {
        if (!v["clipOn"].is_string()) {
            // The clip has already been copied, so the result is still true and the caller counts
            // its tracks and events; only the path prefix is left out.
            fail(at + "/clipOn", "the path of the object the clip's tracks are relative to");
            return true;
        }
        const std::string on = v["clipOn"].get<std::string>();
        // With "room0" here, a clip track for "robber" becomes "room0/robber", and one for ""
        // becomes "room0", without a trailing slash.
        if (!on.empty())
            for (auto& t : st.tracks) t.path = t.path.empty() ? on : on + "/" + t.path;
    }
    return true;
}

// Fills st, whose name the caller has set. The order matters: the clip goes first because it
// overwrites st, length comes before events because their times are checked against it, and the
// state's own tracks come after the clip's so they can replace them. clipAllowed is false for
// library clips, so a clip cannot be built on another clip.
void parseState(AnimState& st, const json& v, const std::string& at, const Fail& fail, const ClipLookup& clips,
                bool clipAllowed) {
    if (!v.is_object()) {
        fail(at, "a state object");
        return;
    }
    if (clipAllowed) checkKeys(v, {"clip", "clipOn", "length", "loop", "tracks", "events", "behaviours"}, at, fail);
    else checkKeys(v, {"about", "length", "loop", "tracks", "events", "behaviours"}, at, fail);
    if (!clipAllowed && v.contains("about") && !v["about"].is_string()) fail(at + "/about", "a text saying what the clip shows");
    size_t fromClip = 0;  // tracks and events taken from the clip
    size_t clipEvents = 0;
    if (clipAllowed && v.contains("clipOn") && !v.contains("clip")) fail(at + "/clipOn", "a \"clip\" beside it");
    if (clipAllowed && v.contains("clip") && startFromClip(st, v, at, fail, clips)) {
        // The clip's tracks now fill the first fromClip slots of st.tracks. Later code relies on
        // that to tell them from the state's own.
        fromClip = st.tracks.size();
        clipEvents = st.events.size();
    }
    if (v.contains("length")) {
        // The type test must come first, as get<float> throws on a value that is not a number or
        // boolean.
        if (!v["length"].is_number() || v["length"].get<float>() < 0) fail(at + "/length", "seconds >= 0");
        else st.length = v["length"].get<float>();
    }
    if (v.contains("loop")) {
        if (!v["loop"].is_boolean()) fail(at + "/loop", "true or false");
        else st.loop = v["loop"].get<bool>();
    }
    if (v.contains("tracks")) {
        const json& tr = v["tracks"];
        if (!tr.is_array()) fail(at + "/tracks", "a list of tracks");
        else
            for (size_t i = 0; i < tr.size(); ++i) {
                std::string ta = at + "/tracks/" + std::to_string(i);
                const json& t = tr[i];
                if (!t.is_object()) {
                    fail(ta, "a track object");
                    continue;
                }
                checkKeys(t, {"path", "prop", "keys"}, ta, fail);
                AnimTrack track;
                track.where = ta;
                if (t.contains("path") && !t["path"].is_string()) fail(ta + "/path", "a path string");
                else if (t.contains("path")) track.path = t["path"].get<std::string>();
                // prop has no default value, so a track whose property cannot be read is dropped
                // rather than stored.
                if (!t.contains("prop") || !t["prop"].is_string() || !parseProp(t["prop"].get<std::string>(), track.prop)) {
                    fail(ta + "/prop", "one of pos, scale, rot, color, alpha, active, sprite, text");
                    continue;
                }
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
                    fail(ta + "/keys", "a non-empty list of [time, value]");
                    continue;
                }
                // A bad key is reported and skipped on its own, so the remaining keys of the track
                // are still checked.
                for (size_t k = 0; k < t["keys"].size(); ++k) {
                    const json& key = t["keys"][k];
                    std::string ka = ta + "/keys/" + std::to_string(k);
                    KeyValue kv;
                    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
                        fail(ka, "[time, value]");
                        continue;
                    }
                    if (!parseValue(track.prop, key[1], kv)) {
                        fail(ka + "/1", valueShape(track.prop));
                        continue;
                    }
                    track.keys.push_back({key[0].get<float>(), kv});
                }
                // Puts keys in time order however they were written. The stable sort keeps file
                // order for equal times: of two keys at 1 s, the one written first stays first.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const AnimKey& a, const AnimKey& b) { return a.t < b.t; });
                // Looks only at the clip's slots, so two tracks of the state's own for a property
                // the clip does not animate are both kept. The end is worked out anew each time
                // because push_back may move the vector's storage.
                auto same = std::find_if(st.tracks.begin(), st.tracks.begin() + static_cast<long>(fromClip),
                                         [&](const AnimTrack& c) { return c.path == track.path && c.prop == track.prop; });
                // Replacing in place keeps the count of clip slots right, and the new track
                // carries fromClip as false.
                if (same != st.tracks.begin() + static_cast<long>(fromClip)) *same = std::move(track);
                else st.tracks.push_back(std::move(track));
            }
    }
    if (v.contains("events")) {
        const json& ev = v["events"];
        if (!ev.is_array()) fail(at + "/events", "a list of events");
        else
            for (size_t i = 0; i < ev.size(); ++i) {
                std::string ea = at + "/events/" + std::to_string(i);
                const json& e = ev[i];
                // The tests run left to right, so "t" and "method" are looked up only once e is
                // known to be an object that has them.
                if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !e.contains("method") ||
                    !e["method"].is_string()) {
                    fail(ea, "{\"t\": seconds, \"method\": name, \"arg\": value}");
                    continue;
                }
                checkKeys(e, {"t", "method", "arg"}, ea, fail);
                AnimEvent event;
                event.where = ea;
                event.t = e["t"].get<float>();
                // An event outside its clip would never fire.
                if (event.t < 0 || event.t > st.length) {
                    // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
                    // With no length from the state or its clip the limit is 0, so only an event
                    // at 0 passes.
                    std::ostringstream range;
                    range << "a time within the clip (0 to " << st.length << " s)";
                    fail(ea + "/t", range.str());
                }
                event.method = e["method"].get<std::string>();
                // The argument's kind is checked against the method when the scene is compiled.
                if (e.contains("arg")) {
                    const json& a = e["arg"];
                    // is_number is also true for integers, so the integer test has to come before
                    // it: 3 is stored as Int and 3.0 as Float.
                    if (a.is_boolean()) event.arg = a.get<bool>(), event.kind = ArgKind::Bool;
                    else if (a.is_number_integer()) event.arg = a.get<int>(), event.kind = ArgKind::Int;
                    else if (a.is_number()) event.arg = a.get<float>(), event.kind = ArgKind::Float;
                    else if (a.is_string()) event.arg = a.get<std::string>(), event.kind = ArgKind::String;
                    else fail(ea + "/arg", "an integer, number, string or boolean");
                }
                st.events.push_back(std::move(event));
            }
        // The clip's events were added first, so at equal times the stable sort leaves them ahead
        // of the state's own.
        std::stable_sort(st.events.begin(), st.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.t < b.t; });
    }
    // A length of the state's own must still hold the events it took from its clip.
    if (clipEvents && v.contains("length"))
        for (const auto& e : st.events)
            if (e.t > st.length) {
                std::ostringstream need;
                need << "seconds >= " << e.t << " (the clip's event \"" << e.method << "\" is at " << e.t << " s)";
                fail(at + "/length", need.str());
                break;
            }
    if (v.contains("behaviours")) {
        const json& bs = v["behaviours"];
        if (!bs.is_array()) fail(at + "/behaviours", "a list of behaviours");
        else
            for (size_t i = 0; i < bs.size(); ++i) {
                std::string ba = at + "/behaviours/" + std::to_string(i);
                if (!bs[i].is_object() || !bs[i].contains("type") || !bs[i]["type"].is_string()) {
                    fail(ba, "{\"type\": behaviour name, ...}");
                    continue;
                }
                // find gives a pointer into the registry, or null for a type that was never added.
                auto* f = StateBehaviourRegistry::instance().find(bs[i]["type"].get<std::string>());
                if (!f) {
                    fail(ba + "/type", "a known state behaviour (\"" + bs[i]["type"].get<std::string>() + "\" is none)");
                    continue;
                }
                std::string err;
                // The factory gets the whole object, "type" included, and signals failure with a
                // null pointer. Its err text is passed on as what was expected, with a general
                // phrase when it left none.
                auto b = (*f)(bs[i], err);
                // Appended after behaviours that came with the clip, which stay in place.
                if (!b) fail(ba, err.empty() ? "valid behaviour settings" : err);
                else st.behaviours.push_back(std::move(b));
            }
    }
}

}  // namespace

// Passes no clip lookup and forbids "clip", so the result depends on v alone. When v is not an
// object, the problem is reported and a state with just its name comes back.
AnimState parseClip(const std::string& name, const json& v, const std::string& base, const Fail& fail) {
    AnimState st;
    st.name = name;
    parseState(st, v, base, fail, {}, false);
    return st;
}

// Returns null only when v is not an object or has no usable "states"; after other problems the
// controller still comes back, so the caller has to note whether fail was called. Parameters and
// states are read before entry and transitions, which refer to them by name.
std::shared_ptr<AnimController> parseController(const std::string& name, const json& v, const std::string& base,
                                                const Fail& fail, const ClipLookup& clips) {
    auto c = std::make_shared<AnimController>();
    c->name = name;
    if (!v.is_object()) {
        fail(base, "an animation controller object");
        return nullptr;
    }
    checkKeys(v, {"parameters", "entry", "states", "transitions"}, base, fail);
    if (v.contains("parameters")) {
        if (!v["parameters"].is_object()) fail(base + "/parameters", "an object of name -> \"trigger\" or \"bool\"");
        else
            for (auto& [k, p] : v["parameters"].items()) {
                // Comparing json with a string is false for other types, so a number or null falls
                // through to the error.
                if (p == "trigger") c->params[k] = ParamKind::Trigger;
                else if (p == "bool") c->params[k] = ParamKind::Bool;
                else fail(base + "/parameters/" + pointerToken(k), "\"trigger\" or \"bool\"");
            }
    }
    if (!v.contains("states") || !v["states"].is_object() || v["states"].empty()) {
        fail(base + "/states", "an object of state name -> state");
        return nullptr;
    }
    // nlohmann::json keeps object keys sorted, so indices follow the alphabet, not the file:
    // "idle" written before "clear" still gets index 1. Without an "entry", the controller starts
    // in index 0, here "clear".
    for (auto& [sn, sv] : v["states"].items()) {
        AnimState st;
        st.name = sn;
        parseState(st, sv, base + "/states/" + pointerToken(sn), fail, clips, true);
        c->states.push_back(std::move(st));
    }
    if (v.contains("entry")) {
        // A value that is not a string is treated like an unknown name, and the default entry then
        // stays.
        int e = v["entry"].is_string() ? c->stateIndex(v["entry"].get<std::string>()) : -1;
        if (e < 0) fail(base + "/entry", "the name of one of its states");
        else c->entry = e;
    }
    if (v.contains("transitions")) {
        const json& ts = v["transitions"];
        if (!ts.is_array()) fail(base + "/transitions", "a list of transitions");
        else
            for (size_t i = 0; i < ts.size(); ++i) {
                std::string ta = base + "/transitions/" + std::to_string(i);
                const json& t = ts[i];
                if (!t.is_object()) {
                    fail(ta, "a transition object");
                    continue;
                }
                checkKeys(t, {"from", "to", "trigger", "bool", "value", "atEnd"}, ta, fail);
                AnimTransition tr;
                // A missing "from" means any state. One that is not a string becomes an empty
                // name, which is then looked up like the others.
                std::string from = "any";
                if (t.contains("from")) from = t["from"].is_string() ? t["from"].get<std::string>() : std::string();
                // -1 stands both for any state and for a name not found, so the check below
                // compares the text as well. "any" is taken before the lookup, so a state of that
                // name cannot be picked as a source.
                tr.from = from == "any" ? -1 : c->stateIndex(from);
                if (from != "any" && tr.from < 0) fail(ta + "/from", "\"any\" or the name of a state");
                // The target has no "any" form, so a missing or unknown one drops the transition.
                tr.to = t.contains("to") && t["to"].is_string() ? c->stateIndex(t["to"].get<std::string>()) : -1;
                if (tr.to < 0) {
                    fail(ta + "/to", "the name of a state");
                    continue;
                }
                if (t.contains("trigger")) {
                    // A value that is not a string becomes "", which goes through the same lookup
                    // in the parameters. The kind has to match too: a bool parameter is not
                    // accepted here.
                    tr.trigger = t["trigger"].is_string() ? t["trigger"].get<std::string>() : "";
                    auto it = c->params.find(tr.trigger);
                    if (it == c->params.end() || it->second != ParamKind::Trigger)
                        fail(ta + "/trigger", "the name of a trigger parameter");
                }
                if (t.contains("bool")) {
                    tr.boolParam = t["bool"].is_string() ? t["bool"].get<std::string>() : "";
                    auto it = c->params.find(tr.boolParam);
                    if (it == c->params.end() || it->second != ParamKind::Bool)
                        fail(ta + "/bool", "the name of a bool parameter");
                    // "value" is read only beside "bool"; left out, the transition waits for the
                    // parameter to be true.
                    if (t.contains("value")) {
                        if (!t["value"].is_boolean()) fail(ta + "/value", "true or false");
                        else tr.boolValue = t["value"].get<bool>();
                    }
                }
                if (t.contains("atEnd")) {
                    if (!t["atEnd"].is_boolean()) fail(ta + "/atEnd", "true or false");
                    else tr.atEnd = t["atEnd"].get<bool>();
                }
                // Conditions may be combined, but at least one is needed: {"to": "idle"} alone is
                // reported, and so is "atEnd": false with nothing else.
                if (tr.trigger.empty() && tr.boolParam.empty() && !tr.atEnd)
                    fail(ta, "a condition: trigger, bool or atEnd");
                c->transitions.push_back(std::move(tr));
            }
    }
    return c;
}

}  // namespace eng
