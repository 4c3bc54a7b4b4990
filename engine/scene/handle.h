#pragma once
// Handles name objects by slot index plus generation, so a destroyed object reads as gone.
#include <cstdint>
#include <limits>

namespace eng {

struct Handle {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t gen = 0;
    bool isNull() const { return index == std::numeric_limits<uint32_t>::max(); }
    bool operator==(const Handle&) const = default;
};

class GameObject;
class Component;

// Defined in world.cpp: resolves a handle against the current world.
GameObject* resolveHandle(Handle h);

// A reference to a scene object that may be destroyed under it.
struct ObjRef {
    Handle h;
    ObjRef() = default;
    explicit ObjRef(GameObject* o);
    GameObject* get() const { return resolveHandle(h); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// A reference to a component of type T on a scene object.
template <class T>
struct Ref {
    Handle h;
    T* ptr = nullptr;
    Ref() = default;
    Ref(T* p);  // defined in component.h
    T* get() const { return resolveHandle(h) ? ptr : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
};

}  // namespace eng
