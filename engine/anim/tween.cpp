/*
 * Changes object properties and plain numbers over time, and lines such changes up on a timeline.
 * A TweenRunner owns the tweens and advances them on each tick; a tween returns false when it is
 * done, and its owner, the runner or a Sequence, then calls onComplete. The object builders keep a
 * handle instead of a pointer and look the object up at each step. Callbacks may start or kill
 * tweens during a tick, so new ones wait in added_ and killed ones in retired_ until it ends.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace eng {

bool PropertyTween::advance(float dt) {
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    // Runs once, not per loop, so later passes reuse the start value read here.
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
    }
    // A zero duration counts as complete at once, which also avoids dividing by zero.
    float t = dur_ <= 0 ? 1.f : std::min(1.f, (elapsed_ - delay_) / dur_);
    // With yoyo the odd passes (the second, fourth and so on) run backwards, with the easing
    // applied to the reversed progress.
    bool reverse = yoyo && (done_loops_ % 2 == 1);
    if (apply_) apply_(applyEase(ease_, reverse ? 1 - t : t));
    if (t < 1) return true;
    done_loops_++;
    if (loops < 0 || done_loops_ < loops) {
        // Time past the end carries into the next pass: with no delay and a duration of 1,
        // reaching 1.2 restarts at 0.2. A zero duration has nothing to carry and makes one pass
        // per call.
        elapsed_ = delay_ + (elapsed_ - delay_ - dur_);
        if (elapsed_ < delay_ || dur_ <= 0) elapsed_ = delay_;
        return true;
    }
    return false;
}

// Remembers where this step starts so that join can line up with it. After appending 1 s and
// joining 2 s, end_ is 2 and the next append starts there.
Sequence& Sequence::append(std::unique_ptr<Tween> t) {
    lastStart_ = end_;
    float d = t->duration();
    steps_.push_back({end_, std::move(t), nullptr});
    end_ += d;
    return *this;
}

Sequence& Sequence::join(std::unique_ptr<Tween> t) {
    end_ = std::max(end_, lastStart_ + t->duration());
    steps_.push_back({lastStart_, std::move(t), nullptr});
    return *this;
}

// Leaves lastStart_ alone, so a join after an insert still lines up with the last appended tween.
Sequence& Sequence::insert(float at, std::unique_ptr<Tween> t) {
    end_ = std::max(end_, at + t->duration());
    steps_.push_back({at, std::move(t), nullptr});
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    end_ += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    steps_.push_back({end_, nullptr, std::move(fn)});
    return *this;
}

// Steps are walked in the order they were added, not by start time, so one long frame can run a
// later-added step with an earlier time last.
bool Sequence::advance(float dt) {
    float before = elapsed_;
    elapsed_ += dt;
    for (auto& s : steps_) {
        if (s.finished || elapsed_ < s.at) continue;
        if (!s.tween) {
            s.finished = true;
            if (s.callback) s.callback();
            if (killed) return true;  // the callback killed this sequence
            continue;
        }
        // A step that starts inside this frame gets only the time since its start: for a step at
        // 1, moving from 0.9 to 1.15 passes on 0.15.
        float local = std::min(dt, elapsed_ - s.at);
        if (before > s.at) local = dt;
        if (!s.tween->targetAlive()) {
            s.finished = true;  // its object is gone: ends quietly, like a lone tween
            continue;
        }
        if (!s.tween->advance(local)) {
            s.finished = true;
            if (s.tween->onComplete) s.tween->onComplete();
        }
        if (killed) return true;
    }
    for (auto& s : steps_)
        if (!s.finished) return true;
    // A trailing interval has no step of its own, so the clock has to reach end_ as well.
    return elapsed_ < end_;
}

// During a tick the tween goes to added_, because growing running_ could move the entries being
// walked. Ids start at 1 and are not reused.
TweenRunner::Id TweenRunner::play(std::unique_ptr<Tween> t) {
    Id id = next_++;
    (ticking_ ? added_ : running_).push_back({id, std::move(t)});
    return id;
}

// The entry stays behind with a null tween, which the other methods skip, until a tick erases it.
void TweenRunner::retire(Entry& e) {
    e.tween->killed = true;
    if (ticking_) retired_.push_back(std::move(e.tween));
    else e.tween.reset();
}

void TweenRunner::kill(Id id, bool complete) {
    for (auto* list : {&running_, &added_})
        for (auto& e : *list)
            if (e.id == id && e.tween) {
                // onComplete is taken out first, because retire may destroy the tween. Without
                // complete it is dropped uncalled.
                auto done = complete ? std::move(e.tween->onComplete) : nullptr;
                retire(e);
                if (done) done();
            }
}

// Completion callbacks are not called. A sequence is matched by its own target, not by those of
// its steps.
void TweenRunner::killTarget(Handle target) {
    for (auto* list : {&running_, &added_})
        for (auto& e : *list)
            if (e.tween && e.tween->hasTarget && e.tween->target == target) retire(e);
}

bool TweenRunner::isPlaying(Id id) const {
    for (auto* list : {&running_, &added_})
        for (auto& e : *list)
            if (e.id == id) return e.tween != nullptr;
    return false;
}

void TweenRunner::tick(float scaledDt, float unscaledDt) {
    // A negative unscaled step, the default, means there is no separate one.
    if (unscaledDt < 0) unscaledDt = scaledDt;
    ticking_ = true;
    for (size_t i = 0; i < running_.size(); ++i) {
        auto& e = running_[i];
        if (!e.tween) continue;
        // The object is gone, so the tween is dropped without calling onComplete.
        if (!e.tween->targetAlive()) {
            e.tween.reset();
            continue;
        }
        float dt = e.tween->ignoreTimeScale ? unscaledDt : scaledDt;
        bool more = running_[i].tween->advance(dt);
        // The tween may have been killed by its own callbacks meanwhile.
        if (!more && running_[i].tween) {
            // Moved out of its entry before the callback, so isPlaying already answers false there
            // and killing its own id does nothing.
            auto t = std::move(running_[i].tween);
            if (t->onComplete) t->onComplete();
        }
    }
    ticking_ = false;
    retired_.clear();
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Entry& e) { return !e.tween; }),
                   running_.end());
    // These get their first advance in the next tick. One killed while waiting comes along as an
    // empty entry and is erased then.
    for (auto& e : added_) running_.push_back(std::move(e));
    added_.clear();
}

namespace {
// Sees only a property tween's own loops; a sequence that should not count as busy needs its
// endless flag set.
bool loopsForever(const Tween& t) {
    auto* p = dynamic_cast<const PropertyTween*>(&t);
    return p && p->loops < 0;
}
}  // namespace

bool TweenRunner::busy() const {
    for (auto* list : {&running_, &added_})
        for (auto& e : *list)
            if (e.tween && !e.tween->endless && !loopsForever(*e.tween) && e.tween->targetAlive()) return true;
    return false;
}

namespace {

// With a null object hasTarget stays false, so the tween still runs out its time and completes.
std::unique_ptr<PropertyTween> onObject(GameObject* o, std::unique_ptr<PropertyTween> t) {
    if (o) {
        t->target = o->handle();
        t->hasTarget = true;
    }
    return t;
}

}  // namespace

std::unique_ptr<PropertyTween> moveTo(GameObject* o, Vec2 to, float dur, Ease ease) {
    Handle h = o ? o->handle() : Handle{};
    // Shared by the two callbacks: the first stores the start value when the tween begins, the
    // second reads it at each step.
    auto from = std::make_shared<Vec2>();
    return onObject(o, std::make_unique<PropertyTween>(
                           0.f, dur, ease, [h, from] { if (auto* g = resolveHandle(h)) *from = g->rect.anchoredPosition; },
                           [h, from, to](float t) {
                               if (auto* g = resolveHandle(h)) g->rect.anchoredPosition = lerp(*from, to, t);
                           }));
}

std::unique_ptr<PropertyTween> scaleTo(GameObject* o, Vec2 to, float dur, Ease ease) {
    Handle h = o ? o->handle() : Handle{};
    auto from = std::make_shared<Vec2>();
    return onObject(o, std::make_unique<PropertyTween>(
                           0.f, dur, ease, [h, from] { if (auto* g = resolveHandle(h)) *from = g->rect.localScale; },
                           [h, from, to](float t) {
                               if (auto* g = resolveHandle(h)) g->rect.localScale = lerp(*from, to, t);
                           }));
}

std::unique_ptr<PropertyTween> rotateTo(GameObject* o, float degrees, float dur, Ease ease) {
    Handle h = o ? o->handle() : Handle{};
    auto from = std::make_shared<float>();
    return onObject(o, std::make_unique<PropertyTween>(
                           0.f, dur, ease, [h, from] { if (auto* g = resolveHandle(h)) *from = g->rect.rotation; },
                           [h, from, degrees](float t) {
                               if (auto* g = resolveHandle(h)) g->rect.rotation = lerp(*from, degrees, t);
                           }));
}

std::unique_ptr<PropertyTween> fadeTo(GameObject* o, float alpha, float dur, Ease ease) {
    Handle h = o ? o->handle() : Handle{};
    struct From {
        // Full opacity stands in as the start for a component that was absent when the tween
        // began.
        float group = 1, image = 1, text = 1;
    };
    auto from = std::make_shared<From>();
    return onObject(o, std::make_unique<PropertyTween>(
                           0.f, dur, ease,
                           [h, from] {
                               auto* g = resolveHandle(h);
                               if (!g) return;
                               if (auto* cg = g->getComponent<CanvasGroup>()) from->group = cg->alpha;
                               if (auto* im = g->getComponent<Image>()) from->image = im->color.a;
                               if (auto* tx = g->getComponent<Text>()) from->text = tx->color.a;
                           },
                           [h, from, alpha](float t) {
                               auto* g = resolveHandle(h);
                               if (!g) return;
                               if (auto* cg = g->getComponent<CanvasGroup>()) {
                                   cg->alpha = lerp(from->group, alpha, t);
                                   // The group carries the fade alone; the image and text keep
                                   // their own alpha.
                                   return;
                               }
                               if (auto* im = g->getComponent<Image>()) im->color.a = lerp(from->image, alpha, t);
                               if (auto* tx = g->getComponent<Text>()) tx->color.a = lerp(from->text, alpha, t);
                           }));
}

std::unique_ptr<PropertyTween> jumpTo(GameObject* o, Vec2 to, float height, int count, float dur) {
    Handle h = o ? o->handle() : Handle{};
    auto from = std::make_shared<Vec2>();
    count = std::max(1, count);
    return onObject(o, std::make_unique<PropertyTween>(
                           0.f, dur, Ease::Linear,
                           [h, from] { if (auto* g = resolveHandle(h)) *from = g->rect.anchoredPosition; },
                           [h, from, to, height, count](float t) {
                               auto* g = resolveHandle(h);
                               if (!g) return;
                               // f is the progress within the current hop, and 4f(1 - f) peaks at
                               // 1 halfway. With count 2, t = 0.25 gives f = 0.5 and the full
                               // height, and t = 0.5 gives f = 0, a landing.
                               float f = t * static_cast<float>(count);
                               f -= std::floor(f);
                               if (t >= 1) f = 0;
                               Vec2 p = lerp(*from, to, t);
                               p.y -= height * 4 * f * (1 - f);  // up is negative y on the canvas
                               g->rect.anchoredPosition = p;
                           }));
}

// Has no target, so it runs until finished or killed; set must be callable.
std::unique_ptr<PropertyTween> valueTween(float from, float to, float dur, Ease ease, std::function<void(float)> set) {
    return std::make_unique<PropertyTween>(0.f, dur, ease, nullptr,
                                           [from, to, set](float t) { set(lerp(from, to, t)); });
}

// With no duration, the first advance that reaches the delay finishes the tween, and its owner
// then calls fn. Even a delay of 0 waits for that advance.
std::unique_ptr<PropertyTween> delayedCall(float delay, std::function<void()> fn) {
    auto t = std::make_unique<PropertyTween>(delay, 0.f, Ease::Linear, nullptr, nullptr);
    t->onComplete = std::move(fn);
    return t;
}

}  // namespace eng
