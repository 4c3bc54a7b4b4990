#pragma once
// A static reference to one component that stays safe across destroys and across worlds: it reads
// as empty once the component's object is gone or pending destroy, or when another world is current
// (tests build many worlds one after another, so a handle alone could name a stranger).
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace th {

template <class T>
class LiveRef {
public:
    void set(T* p) {
        ptr_ = p;
        comp_ = p;
        world_ = p ? &p->world() : nullptr;
        handle_ = p ? p->handle() : eng::Handle{};
    }
    void reset() { set(nullptr); }

    T* get() const {
        eng::World* w = eng::World::current();
        if (!ptr_ || !w || w != world_) return nullptr;
        eng::GameObject* o = w->get(handle_);
        if (!o || o->pendingDestroy) return nullptr;
        for (auto& c : o->components())
            if (c.get() == comp_) return dynamic_cast<T*>(c.get()) == ptr_ ? ptr_ : nullptr;
        return nullptr;
    }

private:
    T* ptr_ = nullptr;
    const eng::Component* comp_ = nullptr;  // the same object, compared by address only
    eng::World* world_ = nullptr;
    eng::Handle handle_;
};

}  // namespace th
