#pragma once
// The scene-singleton base: `Instance()` finds the one live component of type T in the loaded
// scenes (remembering it, initialising it once), and a second copy destroys its own object when it
// is created. A destroyed component counts as absent, so after a scene reload the lookup finds the
// new scene's component.
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/component_with_init.h"
#include "game/core/live_ref.h"

namespace th {

template <class T>
class SingletonComponent : public ComponentWithInit {
    ENG_TYPE(SingletonComponent, ComponentWithInit)
public:
    static T* Instance() {
        if (T* live = _instance.get()) return live;
        eng::World* w = eng::World::current();
        T* found = w ? w->findFirst<T>(true) : nullptr;
        _instance.set(found);
        if (found) found->InitIfNeeded();
        return found;
    }

    void awake() override {
        if (Instance() != this) world().destroy(gameObject());
    }

    // True when this copy lost to an earlier instance and is on its way out.
    bool isDuplicate() const { return gameObject()->pendingDestroy; }

private:
    static inline LiveRef<T> _instance;
};

template <class T>
const eng::TypeInfo& SingletonComponent<T>::staticType() {
    static const eng::TypeInfo& info = eng::buildType<SingletonComponent<T>>("SingletonComponent");
    return info;
}

template <class T>
void SingletonComponent<T>::describe(eng::TypeBuilder<SingletonComponent<T>>&) {}

}  // namespace th
