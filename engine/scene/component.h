#pragma once
// Base of every component. Lifecycle hooks run in this order: awake, onEnable, start (before the
// first update), update, lateUpdate, onDisable, onDestroy.
#include <functional>

#include "engine/scene/object.h"
#include "engine/scene/type_info.h"

namespace eng {

template <class T>
class TypeBuilder;

class Component {
public:
    virtual ~Component() = default;
    static const TypeInfo& staticType();
    virtual const TypeInfo& typeInfo() const { return staticType(); }
    static void describe(TypeBuilder<Component>&) {}

    GameObject* gameObject() const { return object_; }
    World& world() const { return object_->world(); }
    Handle handle() const { return object_->handle(); }
    bool isAlive() const { return object_ && resolveHandle(object_->handle()) == object_ && !object_->pendingDestroy; }
    bool isActiveAndEnabled() const { return object_ && object_->activeInHierarchy(); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Calls a named method of this component's type; false when it has none or the argument does not fit.
    bool invoke(const std::string& method, const Arg& arg = {});

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;
    GameObject* object_ = nullptr;
    bool awoken_ = false;
    bool enabledNow_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool inAnimators_ = false;  // in the world's animator list (set by World::addAnimator)
    // Which of update (1) and late update (2) the component's type has; read from its type once.
    uint8_t hooks_ = 0xff;
    uint8_t hooks() {
        if (hooks_ == 0xff) hooks_ = static_cast<uint8_t>((typeInfo().updates ? 1 : 0) | (typeInfo().lateUpdates ? 2 : 0));
        return hooks_;
    }
};

template <class T>
Ref<T>::Ref(T* p) : h(p ? p->handle() : Handle{}), ptr(p) {}

inline ObjRef::ObjRef(GameObject* o) : h(o ? o->handle() : Handle{}) {}

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_) {
        if (!includeInactive && !c->activeSelf()) continue;
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace eng

// Declares a component type inside its class body.
#define ENG_TYPE(T, B)                                                                 \
public:                                                                                \
    using Base = B;                                                                    \
    static const ::eng::TypeInfo& staticType();                                        \
    const ::eng::TypeInfo& typeInfo() const override { return staticType(); }          \
    static void describe(::eng::TypeBuilder<T>& t);                                    \
                                                                                       \
private:

#define ENG_CONCAT_(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_(a, b)

// Defines the type table and registers the type by its (unqualified) class name. Use in the .cpp.
#define ENG_REGISTER(T)                                                                \
    const ::eng::TypeInfo& T::staticType() {                                           \
        static const ::eng::TypeInfo& info = ::eng::buildType<T>(#T);                  \
        return info;                                                                   \
    }                                                                                  \
    static const ::eng::AutoRegister ENG_CONCAT(engAutoRegister_, __COUNTER__){&T::staticType};
