/*
 * Handlers sit in a state block that a Subject shares with its copies. An Observable holds only a
 * function that makes subscriptions; where() and first() wrap it, so nothing is registered until
 * subscribe() runs the chain back to the source. onNext() calls handlers in the order they
 * subscribed, and a Subscription removes its entry by id. There is no mutex, so pushing,
 * subscribing and disposing need one thread or outside locking.
 */
#pragma once
// Event streams: subjects that push values to subscribers, with filter and first-value operators,
// and observable values that push every change. Subscriptions made with an owner component end
// when that component's object is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

struct Unit {};

// Ends one subscription when disposed.
class Subscription {
public:
    // No destructor unsubscribes: a dropped Subscription leaves its handler registered.
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    void dispose() {
        if (dispose_) {
            // Emptied before the call, so a second dispose(), even one made from inside d, does
            // nothing.
            auto d = std::move(dispose_);
            dispose_ = nullptr;
            d();
        }
    }

private:
    std::function<void()> dispose_;
};

template <class T>
class Observable {
public:
    using Handler = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Component* owner, Handler)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    Subscription subscribe(Component* owner, Handler h) const {
        return subscribe_ ? subscribe_(owner, std::move(h)) : Subscription();
    }
    Subscription subscribe(Handler h) const { return subscribe(nullptr, std::move(h)); }

    // Only the values for which `pred` holds.
    Observable where(std::function<bool(const T&)> pred) const {
        // Captures the source function and not this, so the filtered stream may outlive the
        // Observable it came from.
        auto src = subscribe_;
        return Observable([src, pred](Component* owner, Handler h) {
            return src ? src(owner, [pred, h](const T& v) {
                if (pred(v)) h(v);
            }) : Subscription();
        });
    }
    // Only the first value; the subscription ends after it.
    Observable first() const {
        auto src = subscribe_;
        return Observable([src](Component* owner, Handler h) {
            // Made anew on each subscribe, so every subscriber gets its own first value.
            auto done = std::make_shared<bool>(false);
            auto sub = std::make_shared<Subscription>();
            *sub = src ? src(owner, [done, h, sub](const T& v) {
                // The flag is set before h runs: if h pushes to the same source, the nested value
                // stops here although the subscription is still registered.
                if (*done) return;
                *done = true;
                h(v);
                sub->dispose();
            }) : Subscription();
            return Subscription([sub] { sub->dispose(); });
        });
    }

private:
    SubscribeFn subscribe_;
};

template <class T>
class Subject {
public:
    Subject() : state_(std::make_shared<State>()) {}

    void onNext(const T& v) const {
        // Handlers may subscribe or dispose while we push: walk a snapshot.
        auto subs = state_->subs;
        for (auto& s : subs) {
            // A handler disposed earlier in this push is still in the snapshot and must be
            // skipped. One added meanwhile is not in it and waits for the next value.
            if (!isLive(s.id)) continue;
            // A lost owner is noticed only here, so subscriberCount() includes its entry until the
            // next push.
            if (s.owned && !resolveHandle(s.owner)) {
                drop(s.id);
                continue;
            }
            s.fn(v);
        }
    }
    Subscription subscribe(Component* owner, std::function<void(const T&)> fn) const {
        return asObservable().subscribe(owner, std::move(fn));
    }
    Subscription subscribe(std::function<void(const T&)> fn) const { return subscribe(nullptr, std::move(fn)); }
    Observable<T> asObservable() const {
        // Weak, so streams and subscriptions do not keep the state alive; once it is gone,
        // subscribing gives an empty Subscription and disposing does nothing.
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](Component* owner, std::function<void(const T&)> fn) {
            auto st = weak.lock();
            if (!st) return Subscription();
            uint64_t id = st->next++;
            st->subs.push_back({id, std::move(fn), owner ? owner->handle() : Handle{}, owner != nullptr});
            return Subscription([weak, id] {
                if (auto s = weak.lock()) s->remove(id);
            });
        });
    }
    size_t subscriberCount() const { return state_->subs.size(); }

private:
    struct Sub {
        uint64_t id;
        std::function<void(const T&)> fn;
        Handle owner;
        // Tells a subscription made without an owner, which stays until disposed, from one whose
        // owner is gone.
        bool owned;
    };
    struct State {
        std::vector<Sub> subs;
        uint64_t next = 1;
        void remove(uint64_t id) {
            for (size_t i = 0; i < subs.size(); ++i)
                if (subs[i].id == id) {
                    subs.erase(subs.begin() + static_cast<long>(i));
                    return;
                }
        }
    };
    bool isLive(uint64_t id) const {
        for (auto& s : state_->subs)
            if (s.id == id) return true;
        return false;
    }
    void drop(uint64_t id) const { state_->remove(id); }
    std::shared_ptr<State> state_;
};

// A value that pushes its current value on subscribe and every change after.
template <class T>
class ObservableValue {
public:
    explicit ObservableValue(T v = T{}) : value_(std::move(v)) {}
    const T& get() const { return value_; }
    void set(const T& v) {
        if (v == value_) return;
        // Stored before the push, so a handler that calls get() sees the new value.
        value_ = v;
        changes_.onNext(value_);
    }
    Subscription subscribe(Component* owner, std::function<void(const T&)> fn) const {
        fn(value_);
        return changes_.subscribe(owner, std::move(fn));
    }

private:
    T value_;
    Subject<T> changes_;
};

}  // namespace eng
