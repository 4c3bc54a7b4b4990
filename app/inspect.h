#pragma once
// Reading the world as a player sees it: what a tap or drop reaches, the texts shown, the panels
// open (the state hash is in resting_hash.h).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {
class World;
class GameObject;
class HitTest;
}

namespace app {

// [{"path","kind","label","rect","touch","point","field"}] for every control a tap or drop reaches now
// ("touch": where it catches taps, at least 90 x 90 however small it is drawn).
nlohmann::json listTargets(eng::World& w);
// [{"path","text"}] for every text drawn now.
nlohmann::json listTexts(eng::World& w);
// Component type names of the panels whose objects are shown.
nlohmann::json listPanels(eng::World& w);
// The object the finger would press at a canvas point, and the control that would take it.
std::string hitPath(eng::World& w, eng::Vec2 p);
// A canvas point where a press reaches the object's own handler of kind "button"/"object" (tap),
// "slot" (drag) or "drop": the centre when it is free, else the first free point of a grid over it.
std::optional<eng::Vec2> reachablePoint(eng::World& w, eng::GameObject* o, const std::string& kind);
// The same against hit tests taken once, for many objects of an unchanged world.
std::optional<eng::Vec2> reachablePoint(const eng::HitTest& hits, eng::GameObject* o, const std::string& kind);
// Whether a press at canvas point `p` reaches that handler of the object.
bool reachesAt(const eng::HitTest& hits, const eng::GameObject* o, const std::string& kind, eng::Vec2 p);
// The handler kind a target of `listTargets` kind takes a press with ("object" without a tap handler: "drop").
std::string pressKind(const eng::GameObject* o, const std::string& kind);
// "Type.field" or "Type.field[i]" of the first component field that refers to the object, or "".
std::string fieldReferring(eng::World& w, const eng::GameObject* o);

}  // namespace app
