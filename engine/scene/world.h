#pragma once
// The world: every live object, the loaded scenes and the engine's systems, stepped one frame at a
// time by a backend. Frame order (fixed):
//   pending scene load -> awake/enable of new objects -> scene-loaded listeners -> start of new
//   components -> input events -> update -> routines and timers -> animators and tweens (their
//   events fire here) -> late update -> deferred destroys. The backend renders after the step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace eng {

class Platform;
class PrefStore;
class Scheduler;
class TweenRunner;
class EventSystem;
class SceneManager;
class SpriteTable;
class Animator;

class World {
public:
    // The canvas every scene is laid out on: 1080 units wide and 1920 high on a 9:16 screen. A taller
    // screen makes the canvas taller (its width still matches the screen's), so what is anchored to
    // the edges stays at the edges; a wider one keeps 1920 and is letterboxed at the sides.
    static constexpr float kCanvasW = 1080, kCanvasH = 1920;
    // The canvas height for an output of w x h pixels.
    static float canvasHeightFor(int w, int h);
    Vec2 canvasSize() const { return {kCanvasW, canvasH_}; }
    void setCanvasHeight(float h);  // never below kCanvasH

    World(Platform& platform, PrefStore& prefs);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();  // the most recently created live world

    Platform& platform() { return platform_; }
    PrefStore& prefs() { return prefs_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenRunner& tweens() { return *tweens_; }
    EventSystem& events() { return *events_; }
    SceneManager& scenes() { return *scenes_; }
    SpriteTable& sprites() { return *sprites_; }

    // Objects. New objects are inactive-in-waiting until `activateNew` runs their awake/enable.
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* get(Handle h) const;
    // Destroy at the end of the frame.
    void destroy(GameObject* o);
    // Destroy now (scene unloads).
    void destroyImmediate(GameObject* o);
    // Runs awake and enable for every component of the subtree that is active in the hierarchy.
    void activateSubtree(GameObject* root);
    void deactivateSubtree(GameObject* root);
    // Copies an object with its components' declared fields (references inside the copy point into it).
    GameObject* instantiate(const GameObject& original, GameObject* parent);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Roots not pending destroy, by sort order (stable). Kept between calls and rebuilt only when
    // the roots, their sort orders or their destroy marks change; loop over it by index if the loop
    // may change the roots.
    const std::vector<GameObject*>& rootsInDrawOrder() const;
    // "A/B/C" from a root object, skipping objects pending destroy; inactive objects are found too.
    GameObject* findByPath(const std::string& path) const;
    GameObject* findByName(const std::string& name) const;
    // Every component of type T in draw order (inactive ones too when asked).
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        walk([&](GameObject* o) {
            for (auto* c : o->getComponents<T>()) out.push_back(c);
            return true;
        }, includeInactive);
        return out;
    }
    template <class T>
    T* findFirst(bool includeInactive = true) const {
        T* found = nullptr;
        walk([&](GameObject* o) {
            if (!found) found = o->getComponent<T>();
            return !found;
        }, includeInactive);
        return found;
    }
    // Pre-order walk in draw order; the callback returns false to skip an object's children.
    void walk(const std::function<bool(GameObject*)>& fn, bool includeInactive) const;

    // One frame of `unscaledDt` seconds.
    void step(float unscaledDt);
    // True while anything one-shot is pending: clips, tweens, routines, timers, scene loads.
    bool busy() const;

    // Animators register themselves so the frame can step them.
    void addAnimator(Animator* a);
    void removeAnimator(Animator* a);

    void log(const std::string& text);

private:
    float canvasH_ = kCanvasH;
    friend class GameObject;
    friend class SceneManager;
    void detach(GameObject* o);
    void runAwakeEnable(GameObject* o);
    void queueStart(Component* c);
    void runStarts();
    void freeSubtree(GameObject* o);
    void destroyNow(GameObject* o);
    void visit(GameObject* o, const std::function<bool(GameObject*)>& fn, bool includeInactive) const;
    // The components of the active objects in draw order whose types have the hook (1 update,
    // 2 late update), with their objects' handles. The lists are kept from frame to frame and made
    // again only after the tree changed: an object made, destroyed, moved, shown or hidden, a
    // component added, or the roots' order.
    struct PhaseList {
        std::vector<std::pair<Handle, Component*>> items;
        uint64_t tree = ~0ull, roots = ~0ull;  // the versions it was made at
    };
    const std::vector<std::pair<Handle, Component*>>& activeComponents(uint8_t hook);
    void collect(GameObject* o, uint8_t hook, std::vector<std::pair<Handle, Component*>>& out);
    void treeChanged() { ++treeVersion_; }
    uint64_t treeVersion_ = 0;
    mutable uint64_t drawRootsBuilt_ = 0;  // counts re-sorts of the roots
    PhaseList updates_, lateUpdates_;
    void runPhase(void (Component::*hook)(), uint8_t which);
    // Object lists for the tree walks that must not see the tree change under them, lent one per
    // level of a walk and given back, so walks allocate nothing once the lists have grown.
    std::vector<GameObject*> borrowList();
    void giveBack(std::vector<GameObject*>&& list);
    std::vector<std::vector<GameObject*>> spareLists_;

    Platform& platform_;
    PrefStore& prefs_;
    Clock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SpriteTable> sprites_;

    struct Slot {
        std::unique_ptr<GameObject> obj;
        uint32_t gen = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Handle> pendingDestroy_;
    // Components waiting for their start, with their object's handle: one freed meanwhile is skipped.
    std::vector<std::pair<Handle, Component*>> pendingStart_;
    // Animators in registration order; one removed while the frame steps them leaves a null that the
    // end of the frame drops, so the stepping loops never copy the list or search it.
    std::vector<Animator*> animators_;
    bool animatorsHaveGaps_ = false;
    struct RootMark {
        const GameObject* obj;
        int sortOrder;
        bool pendingDestroy;
    };
    mutable std::vector<RootMark> drawRootsOf_;       // what `drawRoots_` was sorted from
    mutable std::vector<GameObject*> drawRoots_;
    World* previous_ = nullptr;
};

}  // namespace eng
