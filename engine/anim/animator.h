#pragma once
// Plays an animation controller on its object: parameters, the current state's clip (tracks on
// descendant objects) and its events, which call named methods on this object's components.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_data.h"
#include "engine/scene/component.h"

namespace eng {

class AnimationLibrary {
public:
    void add(std::shared_ptr<const AnimController> c) { controllers_[c->name] = std::move(c); }
    std::shared_ptr<const AnimController> find(const std::string& name) const {
        auto it = controllers_.find(name);
        return it == controllers_.end() ? nullptr : it->second;
    }
    static AnimationLibrary& instance();

private:
    std::map<std::string, std::shared_ptr<const AnimController>> controllers_;
};

class Animator : public Component {
    ENG_TYPE(Animator, Component)
public:
    std::string controller;  // name of a controller in the scene files' "animations"

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // Jumps to a state by name, without firing the events it skips.
    void play(const std::string& state);
    std::string currentState() const;
    float stateTime() const { return time_; }
    bool hasController() const { return ctrl_ != nullptr; }

    void awake() override;
    void onDestroy() override;
    // Frame steps: advance (tracks, transitions, events collected), then fire the collected events.
    void advance(float dt);
    void fireEvents();
    bool busy() const;

private:
    // Finds the controller (on first need: it may be named after awake), resolves the track
    // targets and enters the entry state; false when there is no such controller.
    bool bind();
    void enter(int state);
    void applyTracks(float t);
    void collectEvents(float from, float to, bool inclusiveFrom);
    bool conditionHolds(const AnimTransition& t) const;
    std::shared_ptr<const AnimController> ctrl_;
    int state_ = -1;
    float time_ = 0;
    bool endReached_ = false;  // the clip reached its end in the last step (a looping one: wrapped)
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    struct Pending {
        std::string method;
        Arg arg;
        std::shared_ptr<StateBehaviour> behaviour;
    };
    std::vector<Pending> pending_;
    std::vector<std::vector<Handle>> trackTargets_;  // per state, per track
};

}  // namespace eng
