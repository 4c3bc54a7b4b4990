#pragma once
// Tweens: moves, fades, scales, rotations, jumps, value tweens, sequences with callbacks, and
// delayed calls. A tween on an object ends quietly when the object is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/math.h"
#include "engine/scene/handle.h"

namespace eng {

class GameObject;

class Tween {
public:
    virtual ~Tween() = default;
    // Advances by dt seconds; returns false once finished.
    virtual bool advance(float dt) = 0;
    virtual float duration() const = 0;
    bool targetAlive() const { return !hasTarget || resolveHandle(target) != nullptr; }
    Handle target;
    bool hasTarget = false;
    bool ignoreTimeScale = false;
    bool endless = false;  // loops forever: never counts as busy
    bool killed = false;   // set by the runner's kill; a sequence stops walking its steps
    std::function<void()> onComplete;
};

// One property from a start (read when the tween begins, after its delay) to an end.
class PropertyTween : public Tween {
public:
    PropertyTween(float delay, float dur, Ease ease, std::function<void()> begin, std::function<void(float)> apply)
        : delay_(delay), dur_(dur), ease_(ease), begin_(std::move(begin)), apply_(std::move(apply)) {}
    bool advance(float dt) override;
    float duration() const override { return delay_ + dur_; }
    int loops = 1;  // -1 = forever, restarting from the start value
    bool yoyo = false;

private:
    float delay_, dur_;
    Ease ease_;
    std::function<void()> begin_;
    std::function<void(float)> apply_;
    float elapsed_ = 0;
    bool begun_ = false;
    int done_loops_ = 0;
};

// Steps placed on a timeline: appended ones one after another, joined ones alongside the last.
class Sequence : public Tween {
public:
    Sequence& append(std::unique_ptr<Tween> t);
    Sequence& join(std::unique_ptr<Tween> t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insert(float at, std::unique_ptr<Tween> t);
    bool advance(float dt) override;
    float duration() const override { return end_; }

private:
    struct Step {
        float at;
        std::unique_ptr<Tween> tween;  // null for callbacks
        std::function<void()> callback;
        bool finished = false;
    };
    std::vector<Step> steps_;
    float end_ = 0, lastStart_ = 0, elapsed_ = 0;
};

class TweenRunner {
public:
    using Id = uint64_t;
    Id play(std::unique_ptr<Tween> t);
    void kill(Id id, bool complete = false);
    void killTarget(Handle target);
    bool isPlaying(Id id) const;
    void tick(float scaledDt, float unscaledDt = -1);
    bool busy() const;
    void clear() {
        running_.clear();
        added_.clear();
    }
    size_t count() const { return running_.size(); }

private:
    struct Entry {
        Id id;
        std::unique_ptr<Tween> tween;
    };
    // Takes a tween out of its entry; while ticking it is kept alive until the tick ends, since it
    // may be the one whose callback is running.
    void retire(Entry& e);
    std::vector<Entry> running_;
    std::vector<Entry> added_;
    std::vector<std::unique_ptr<Tween>> retired_;
    Id next_ = 1;
    bool ticking_ = false;
};

// Builders. Positions are anchored positions (the parent's space).
std::unique_ptr<PropertyTween> moveTo(GameObject* o, Vec2 to, float dur, Ease ease = Ease::OutQuad);
std::unique_ptr<PropertyTween> scaleTo(GameObject* o, Vec2 to, float dur, Ease ease = Ease::OutQuad);
std::unique_ptr<PropertyTween> rotateTo(GameObject* o, float degrees, float dur, Ease ease = Ease::OutQuad);
// Fades the object's canvas group if it has one, else its image and text.
std::unique_ptr<PropertyTween> fadeTo(GameObject* o, float alpha, float dur, Ease ease = Ease::Linear);
// Hops from the current anchored position to `to`, `count` times, each `height` high.
std::unique_ptr<PropertyTween> jumpTo(GameObject* o, Vec2 to, float height, int count, float dur);
std::unique_ptr<PropertyTween> valueTween(float from, float to, float dur, Ease ease, std::function<void(float)> set);
std::unique_ptr<PropertyTween> delayedCall(float delay, std::function<void()> fn);

}  // namespace eng
