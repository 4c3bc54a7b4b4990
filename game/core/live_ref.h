#pragma once
// A static reference to one component that stays safe across destroys and across worlds: it reads
// as empty once the component's object is gone or pending destroy, or when the component is not the
// one it was set to. Tests build many worlds one after another, so a handle, or even an address,
// can come back naming a stranger; the serial number of `Tracked` tells them apart.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace th {

// Gives each object a number no other object of the run has.
class Tracked {
public:
    Tracked() : trackedSerial_(next()) {}
    Tracked(const Tracked&) : trackedSerial_(next()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    uint64_t trackedSerial() const { return trackedSerial_; }

private:
    static uint64_t next() {
        static uint64_t counter = 0;
        return ++counter;
    }
    uint64_t trackedSerial_;
};

// T is a component that derives from Tracked.
template <class T>
class LiveRef {
public:
    void set(T* p) {
        comp_ = p;
        world_ = p ? &p->world() : nullptr;
        handle_ = p ? p->handle() : eng::Handle{};
        serial_ = p ? p->trackedSerial() : 0;
    }
    void reset() { set(nullptr); }

    T* get() const {
        eng::World* w = eng::World::current();
        if (!comp_ || !w || w != world_) return nullptr;
        eng::GameObject* o = w->get(handle_);
        if (!o || o->pendingDestroy) return nullptr;
        for (auto& c : o->components())
            if (c.get() == comp_) {
                T* t = dynamic_cast<T*>(c.get());
                return t && t->trackedSerial() == serial_ ? t : nullptr;
            }
        return nullptr;
    }

private:
    const eng::Component* comp_ = nullptr;  // compared by address only
    eng::World* world_ = nullptr;
    eng::Handle handle_;
    uint64_t serial_ = 0;
};

}  // namespace th
