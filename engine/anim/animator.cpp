/*
 * Runs a state machine whose states carry animated tracks, timed events and behaviours. Binding
 * looks the controller up in a shared library, turns track paths into handles and enters the entry
 * state. A frame then takes two steps: advance moves the clock, queues the events it crossed,
 * writes track values and takes at most one transition, and fireEvents delivers the queue once the
 * state has settled. Triggers stay set until a transition uses them or they are reset, while bools
 * keep their value.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace eng {

AnimationLibrary& AnimationLibrary::instance() {
    static AnimationLibrary lib;
    return lib;
}

ENG_REGISTER(Animator)
void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller, "animation controller name");
    t.method("SetTrigger", &Animator::setTrigger);
}

// A failed bind is not reported here: setTrigger, setBool and play try again, whereas advance just
// returns until one of them succeeds.
void Animator::awake() {
    world().addAnimator(this);
    bind();
}

bool Animator::bind() {
    if (ctrl_ && state_ >= 0) return true;
    if (!ctrl_) ctrl_ = AnimationLibrary::instance().find(controller);
    if (!ctrl_) return false;
    // There is one slot per track, even when its object is not found, so that applyTracks can use
    // the same index for track and target. Paths are resolved this once, so objects created later
    // are not picked up.
    trackTargets_.assign(ctrl_->states.size(), {});
    for (size_t s = 0; s < ctrl_->states.size(); ++s)
        for (auto& tr : ctrl_->states[s].tracks) {
            GameObject* o = tr.path.empty() ? gameObject() : gameObject()->find(tr.path);
            trackTargets_[s].push_back(o ? o->handle() : Handle{});
        }
    // Must come after the targets are filled, since enter applies the tracks at time 0.
    enter(ctrl_->entry);
    return true;
}

void Animator::onDestroy() { world().removeAnimator(this); }

void Animator::setTrigger(const std::string& name) {
    // bind() is tested first because ctrl_ is null until it succeeds, so a missing controller logs
    // the same message as an unknown parameter. Setting a trigger twice before it is used counts
    // once.
    if (!bind() || !ctrl_->params.count(name)) {
        world().log("Animator.SetTrigger: parameter '" + name + "' does not exist on " + gameObject()->path());
        return;
    }
    triggers_.insert(name);
}

void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::setBool(const std::string& name, bool value) {
    if (!bind() || !ctrl_->params.count(name)) {
        world().log("Animator.SetBool: parameter '" + name + "' does not exist on " + gameObject()->path());
        return;
    }
    bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) {
    if (!bind()) return;
    int s = ctrl_->stateIndex(state);
    if (s >= 0) enter(s);
}

std::string Animator::currentState() const { return ctrl_ && state_ >= 0 ? ctrl_->states[state_].name : ""; }

// Restarts the clock even when s is already the current state. Behaviours are queued ahead of the
// events at time 0, so onStateEnter runs before those events fire.
void Animator::enter(int s) {
    state_ = s;
    time_ = 0;
    endReached_ = false;
    for (auto& b : ctrl_->states[s].behaviours) pending_.push_back({"", {}, b});
    applyTracks(0);
    collectEvents(0, 0, true);
}

// Conditions left unset are ignored, so a transition with none of them holds at once.
bool Animator::conditionHolds(const AnimTransition& t) const {
    if (t.atEnd && !endReached_) return false;
    if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
    if (!t.boolParam.empty() && getBool(t.boolParam) != t.boolValue) return false;
    return true;
}

void Animator::advance(float dt) {
    if (!ctrl_ || state_ < 0) return;
    const AnimState& st = ctrl_->states[state_];
    float before = time_;
    time_ += dt;
    if (st.loop && st.length > 0 && time_ >= st.length) {
        // The rest of this pass, every whole pass a long frame crossed, then the start of the last.
        collectEvents(before, st.length, false);
        // With length 1, a step from 0.9 to 3.25 has queued (0.9, 1]; laps is 3, so two whole
        // passes follow, and the clock ends at 0.25 with [0, 0.25] queued. The cap of 1000 bounds
        // the queue after a huge step.
        double laps = std::floor(static_cast<double>(time_) / st.length);
        int whole = static_cast<int>(std::min(laps - 1, 1000.0));
        for (int i = 0; i < whole; ++i) collectEvents(0, st.length, true);
        time_ = std::fmod(time_, st.length);
        collectEvents(0, time_, true);
        endReached_ = true;
    } else {
        collectEvents(before, std::min(time_, st.length + 1e-6f), false);
        // Held at the end, so the next step starts from length and does not queue an event at that
        // time again.
        if (!st.loop && time_ > st.length) time_ = st.length;
        endReached_ = !st.loop && time_ >= st.length;
    }
    applyTracks(time_);
    // Transitions from any state are checked first; one transition per frame. One from any state
    // into the current state re-enters it only on a trigger (a held bool would restart it every frame).
    for (int pass = 0; pass < 2; ++pass)
        for (auto& t : ctrl_->transitions) {
            // Pass 0 takes only transitions with from == -1, pass 1 only the others; within a pass
            // the list order decides.
            if ((pass == 0) != (t.from == -1)) continue;
            if (t.from != -1 && t.from != state_) continue;
            if (t.from == -1 && t.to == state_ && t.trigger.empty()) continue;
            if (!conditionHolds(t)) continue;
            // Used up before entering, so one setTrigger drives one transition.
            if (!t.trigger.empty()) triggers_.erase(t.trigger);
            enter(t.to);
            return;
        }
}

// Leaving out from lets two steps meet at a time without queuing its events twice; a fresh pass
// includes it to catch events at 0.
void Animator::collectEvents(float from, float to, bool inclusiveFrom) {
    for (auto& e : ctrl_->states[state_].events)
        if ((inclusiveFrom ? e.t >= from : e.t > from) && e.t <= to) pending_.push_back({e.method, e.arg, nullptr});
}

void Animator::fireEvents() {
    // The queue is moved out first because a receiver may call play, which adds to pending_; those
    // entries wait for the next fireEvents.
    auto events = std::move(pending_);
    pending_.clear();
    // A receiver may destroy this object at once: check through the handle before each call.
    Handle self = handle();
    auto alive = [self] {
        GameObject* o = resolveHandle(self);
        return o && !o->pendingDestroy;
    };
    for (auto& p : events) {
        if (!alive()) return;
        if (p.behaviour) {
            p.behaviour->onStateEnter(*this);
            continue;
        }
        bool any = false;
        for (auto* c : gameObject()->getComponents<Component>()) {
            any |= c->invoke(p.method, p.arg);
            // An object that is gone ends the walk here, while one only marked pendingDestroy
            // still offers this event to its other components and stops at the next event.
            if (!resolveHandle(self)) return;
        }
        if (!any) world().log("Animation event '" + p.method + "' found no receiver on " + gameObject()->path());
    }
}

// Tells whether something is still due to happen without new input. A looping clip alone does not
// count, or an idle loop would keep this true for good.
bool Animator::busy() const {
    if (!ctrl_ || state_ < 0) return false;
    if (!pending_.empty()) return true;
    const AnimState& st = ctrl_->states[state_];
    if (!st.loop && time_ < st.length) return true;
    for (auto& t : ctrl_->transitions) {
        if (t.from != -1 && t.from != state_) continue;
        if (t.atEnd && !st.loop && t.trigger.empty() && t.boolParam.empty()) return true;
        if (!t.trigger.empty() && triggers_.count(t.trigger)) return true;
        if (!t.boolParam.empty() && t.trigger.empty() && getBool(t.boolParam) == t.boolValue && t.to != state_) return true;
    }
    return false;
}

namespace {

// Keys must be non-empty, in ascending time, and hold a T. Times outside their range give the
// first or last value. With keys 10 at 0 and 20 at 2, t = 0.5 gives f = 0.25 and so 12.5; with
// step it stays 10 until 2.
template <class T>
T valueAt(const std::vector<AnimKey>& keys, float t, bool step) {
    if (t <= keys.front().t) return std::get<T>(keys.front().v);
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].t) {
            // There is no lerp for std::string, so this branch has to be dropped at compile time.
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Color>) {
                if (!step) {
                    float span = keys[i].t - keys[i - 1].t;
                    float f = span <= 0 ? 1 : (t - keys[i - 1].t) / span;
                    return lerp(std::get<T>(keys[i - 1].v), std::get<T>(keys[i].v), f);
                }
            }
            return std::get<T>(keys[i - 1].v);
        }
    }
    return std::get<T>(keys.back().v);
}

}  // namespace

// Tracks run in list order and later ones win: a Color track also writes alpha, so an Alpha track
// on the same image has to follow it to show.
void Animator::applyTracks(float t) {
    if (state_ < 0 || static_cast<size_t>(state_) >= trackTargets_.size()) return;
    const AnimState& st = ctrl_->states[state_];
    for (size_t i = 0; i < st.tracks.size(); ++i) {
        const AnimTrack& tr = st.tracks[i];
        // Looked up on every call, since a target may be destroyed while the clip plays.
        GameObject* o = world().get(trackTargets_[state_][i]);
        if (!o) continue;
        switch (tr.prop) {
            case TrackProp::Pos: o->rect.anchoredPosition = valueAt<Vec2>(tr.keys, t, false); break;
            case TrackProp::Scale: o->rect.localScale = valueAt<Vec2>(tr.keys, t, false); break;
            case TrackProp::Rot: o->rect.rotation = valueAt<float>(tr.keys, t, false); break;
            case TrackProp::Color: {
                Color c = valueAt<Color>(tr.keys, t, false);
                if (auto* im = o->getComponent<Image>()) im->color = c;
                else if (auto* tx = o->getComponent<Text>()) tx->color = c;
                break;
            }
            case TrackProp::Alpha: {
                float a = valueAt<float>(tr.keys, t, false);
                if (auto* g = o->getComponent<CanvasGroup>()) g->alpha = a;
                else {
                    if (auto* im = o->getComponent<Image>()) im->color.a = a;
                    if (auto* tx = o->getComponent<Text>()) tx->color.a = a;
                }
                break;
            }
            case TrackProp::Active: o->setActive(valueAt<bool>(tr.keys, t, true)); break;
            case TrackProp::Sprite:
                if (auto* im = o->getComponent<Image>()) im->sprite = valueAt<std::string>(tr.keys, t, true);
                break;
            case TrackProp::Text:
                if (auto* tx = o->getComponent<Text>()) tx->text = valueAt<std::string>(tr.keys, t, true);
                break;
        }
    }
}

}  // namespace eng
