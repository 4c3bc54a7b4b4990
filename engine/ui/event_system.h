#pragma once
// Turns raw finger input into tap, drag begin / drag / drag end and drop events, with hit testing
// top-down in draw order.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer.h"

namespace eng {

class World;
class GameObject;

// What catches taps, taken once in draw order, for many hit tests on a world that does not change
// in between (the same answers as EventSystem::raycast, without walking the scene each time).
class HitTest {
public:
    explicit HitTest(World& w);
    // Topmost object under a canvas point that catches taps (null when none).
    GameObject* at(Vec2 p) const;

private:
    struct Catcher {
        GameObject* object;
        Affine toLocal;
        Rect area;  // where it catches taps, in its own units (EventSystem::touchArea)
    };
    std::vector<Catcher> catchers_;  // in draw order: later is on top
    Vec2 canvas_;
};

class EventSystem {
public:
    explicit EventSystem(World& w) : world_(w) {}

    enum class Kind { Down, Move, Up };
    void pointerDown(Vec2 p) { queue_.push_back({Kind::Down, p}); }
    void pointerMove(Vec2 p) { queue_.push_back({Kind::Move, p}); }
    void pointerUp(Vec2 p) { queue_.push_back({Kind::Up, p}); }
    bool hasQueuedInput() const { return !queue_.empty(); }

    // Distance in canvas units the finger must travel before a drag begins.
    float dragThreshold = 10;

    // Called after a tap (press and release without a drag) that reached no tap handler, with the
    // object the finger met (null over nothing that catches taps).
    std::function<void(GameObject* hit)> onMissedTap;

    // Runs the queued input; called once per frame by the world.
    void dispatch();

    // Topmost object under a canvas point that catches taps (null when none).
    GameObject* raycast(Vec2 p) const;
    // A control (an object with a tap, drag or drop handler of its own) catches taps over at least
    // kMinTouch x kMinTouch canvas units about its centre however small it is drawn: about 7 mm on
    // a 6-inch phone, so a small item or a thin book can still be hit with a finger.
    static constexpr float kMinTouch = 90;
    // Where the object catches taps, in its own units: its rectangle of `size`, grown for a control
    // (`world` is its matrix to the canvas).
    static Rect touchArea(const GameObject* o, const Affine& world, Vec2 size);
    // Nearest object, from `o` up, with a component of handler type H.
    template <class H>
    static H* handlerFor(GameObject* o, GameObject** where = nullptr);
    bool dragging() const { return dragging_; }

private:
    struct Input {
        Kind kind;
        Vec2 pos;
    };
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    World& world_;
    std::vector<Input> queue_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPos_;
    Handle pressObj_;
    Handle clickObj_;
    Handle dragObj_;
};

}  // namespace eng
