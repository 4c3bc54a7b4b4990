/*
 * Keeps the game objects in generation-checked slots and drives them through one frame at a time.
 * A handle names a slot and its generation, so a handle kept after its object was freed resolves
 * to null, even once the slot is reused. Tree edits raise a version number, which together with
 * the count of root re-sorts tells the per-phase component lists when to rebuild. An ordinary
 * destroy only marks the subtree; the end of the step frees it, while hooks run over lists or
 * index loops that tolerate changes made under them.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/scheduler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_table.h"

namespace eng {

namespace {
// Worlds nest: each one remembers the world it replaced here and puts it back when it ends.
World* g_current = nullptr;
}

// The lookup goes to the current world, whichever world made the handle; with no world it gives
// null.
GameObject* resolveHandle(Handle h) { return g_current ? g_current->get(h) : nullptr; }

World* World::current() { return g_current; }

// The event system and scene manager receive a world whose slot and root lists, declared after
// them, are not constructed yet, so their constructors must not create or look up objects.
World::World(Platform& platform, PrefStore& prefs)
    : platform_(platform),
      prefs_(prefs),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenRunner>()),
      events_(std::make_unique<EventSystem>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      sprites_(std::make_unique<SpriteTable>()) {
    previous_ = g_current;
    g_current = this;
}

// The width is fitted and the height follows: 1080 x 2400 pixels give 2400, while 1920 x 1080
// gives 607.5, raised to 1920. A zero or negative size, as of a hidden window, falls back to 1920
// and avoids the division.
float World::canvasHeightFor(int w, int h) {
    if (w <= 0 || h <= 0) return kCanvasH;
    return std::max(kCanvasH, kCanvasW * static_cast<float>(h) / static_cast<float>(w));
}

// The finite check comes first because an infinite height would pass through max unchanged.
void World::setCanvasHeight(float h) { canvasH_ = std::isfinite(h) ? std::max(kCanvasH, h) : kCanvasH; }

World::~World() {
    // Tear down without callbacks: nothing outlives the world.
    scheduler_->clear();
    tweens_->clear();
    // The root and animator lists hold plain pointers, so they are emptied before the slots, which
    // own the objects.
    roots_.clear();
    animators_.clear();
    slots_.clear();
    if (g_current == this) g_current = previous_;
}

GameObject* World::createObject(const std::string& name, GameObject* parent) {
    uint32_t index;
    // A reused slot already had its generation raised when it was freed: slot 3 freed at
    // generation 1 is handed out at 2, and an old handle {3, 1} no longer matches.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    treeChanged();
    s.obj = std::make_unique<GameObject>(*this, Handle{index, s.gen}, name);
    GameObject* o = s.obj.get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->sceneId = parent->sceneId;
    } else {
        roots_.push_back(o);
        o->sceneId = scenes_->currentSceneId();
    }
    return o;
}

GameObject* World::get(Handle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    // A slot that is free holds no object, and one that was reused has a newer generation; both
    // give null.
    return (s.gen == h.gen && s.obj) ? s.obj.get() : nullptr;
}

// The whole subtree is marked at once, so walks skip it for the rest of the frame, but only the
// top object is queued because freeing it frees its descendants. An object already marked is not
// queued again.
void World::destroy(GameObject* o) {
    if (!o || o->pendingDestroy) return;
    treeChanged();
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->pendingDestroy = true;
        for (auto* c : cur->children_) stack.push_back(c);
    }
    pendingDestroy_.push_back(o->handle());
}

void World::destroyImmediate(GameObject* o) {
    if (!o || get(o->handle()) != o) return;
    destroyNow(o);
}

std::vector<GameObject*> World::borrowList() {
    if (spareLists_.empty()) return {};
    std::vector<GameObject*> list = std::move(spareLists_.back());
    spareLists_.pop_back();
    // Clearing keeps the capacity, which is the point of lending lists out.
    list.clear();
    return list;
}

void World::giveBack(std::vector<GameObject*>&& list) { spareLists_.push_back(std::move(list)); }

// Runs in fixed stages: onDisable over the active subtree, destroy marks on every object,
// onDestroy parents first, and only then the freeing. Thus an onDestroy hook can still reach the
// other objects of the subtree.
void World::destroyNow(GameObject* o) {
    treeChanged();
    if (o->activeInHierarchy()) deactivateSubtree(o);
    std::vector<GameObject*> order = borrowList();
    std::vector<GameObject*> stack = borrowList();
    stack.push_back(o);
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->pendingDestroy = true;
        order.push_back(cur);
        for (auto* c : cur->children_) stack.push_back(c);
    }
    for (auto* cur : order)
        for (auto& c : cur->components_) {
            scheduler_->stopOwnedBy(c.get());
            // A component that never awoke, such as one on an object that was never active, gets
            // no onDestroy to match.
            if (c->awoken_) c->onDestroy();
        }
    giveBack(std::move(order));
    giveBack(std::move(stack));
    detach(o);
    freeSubtree(o);
}

void World::freeSubtree(GameObject* o) {
    for (auto* c : o->children_) freeSubtree(c);
    for (auto& c : o->components_)
        if (c->inAnimators_) removeAnimator(static_cast<Animator*>(c.get()));
    Slot& s = slots_[o->handle().index];
    // Raised before the object is reset, so its handle already resolves to null while its
    // destructor runs.
    s.gen++;
    freeSlots_.push_back(o->handle().index);
    s.obj.reset();
}

// Leaves the object in neither a child list nor the roots; the caller must free it or place it
// again. The order of the remaining siblings is kept.
void World::detach(GameObject* o) {
    treeChanged();
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
    o->parent_ = nullptr;
}

void World::runAwakeEnable(GameObject* o) {
    // Index loop: awake may add components to the same object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->awoken_) {
            // Set before the call, so an activation started from inside awake cannot run awake a
            // second time.
            c->awoken_ = true;
            c->awake();
        }
        // Awake may have destroyed or hidden its own object. The components left over are picked
        // up by a later activation, since their flags are still unset.
        if (o->pendingDestroy || !o->activeInHierarchy()) return;
        if (!c->enabledNow_) {
            c->enabledNow_ = true;
            c->onEnable();
            queueStart(c);
        }
    }
}

// Parents awake before children. The child list is copied after the root's own hooks, so children
// added by them are included, while those added by a sibling's hooks are not. A child moved to
// another parent meanwhile is skipped.
void World::activateSubtree(GameObject* root) {
    if (root->constructing || root->pendingDestroy || !root->activeInHierarchy()) return;
    runAwakeEnable(root);
    if (root->children_.empty()) return;
    std::vector<GameObject*> kids = borrowList();  // awake may add or remove children
    kids.assign(root->children_.begin(), root->children_.end());
    for (auto* c : kids)
        if (get(c->handle()) == c && c->activeSelf() && c->parent_ == root) activateSubtree(c);
    giveBack(std::move(kids));
}

void World::deactivateSubtree(GameObject* root) {
    std::vector<GameObject*> kids = borrowList();  // onDisable may add or remove children
    kids.assign(root->children_.begin(), root->children_.end());
    // Parents are disabled before children. Clearing the flag ahead of onDisable keeps a nested
    // deactivation from calling the hook twice.
    for (auto& c : root->components_)
        if (c->enabledNow_) {
            c->enabledNow_ = false;
            scheduler_->stopOwnedBy(c.get(), /*timers=*/false);
            c->onDisable();
        }
    for (auto* c : kids)
        if (get(c->handle()) == c && c->activeSelf()) deactivateSubtree(c);
    giveBack(std::move(kids));
}

// Start runs once in a component's life; the second flag keeps one that is disabled and enabled
// again before its start from being listed twice.
void World::queueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back({c->object_->handle(), c});
}

void World::runStarts() {
    // Starts queued by other starts run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        // Copied out of the list, because a start that queues more components may reallocate it.
        auto [h, c] = pendingStart_[i];
        if (!get(h)) continue;  // freed meanwhile, and its components with it
        if (!c->isAlive() || !c->enabledNow_) {
            if (c->isAlive()) c->startQueued_ = false;  // will queue again when enabled
            continue;
        }
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

// Works in passes: objects, then components, then field values, then activation. Only declared
// fields are copied; other members keep what the type's constructor gave them.
GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    struct Pair {
        const GameObject* from;
        GameObject* to;
    };
    std::vector<Pair> pairs;
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src, GameObject* p) {
        GameObject* o = createObject(src.name(), p);
        // Holds off activation until the fields are filled in, since activateSubtree refuses an
        // object under construction.
        o->constructing = true;
        o->rect = src.rect;
        o->activeSelf_ = src.activeSelf_;
        o->sortOrder = src.sortOrder;
        pairs.push_back({&src, o});
        for (auto* c : src.children_)
            if (!c->pendingDestroy) copyTree(*c, o);
        return o;
    };
    GameObject* root = copyTree(original, parent);
    auto remap = [&](const GameObject* target) -> GameObject* {
        for (auto& pr : pairs)
            if (pr.from == target) return pr.to;
        // A target outside the copied tree is kept. If A refers to its child B and to an outside
        // object C, the copy of A refers to the copy of B and to the same C.
        return const_cast<GameObject*>(target);
    };
    // Create every component first, so references inside the copy can find their targets.
    std::vector<std::pair<Component*, const Component*>> made;
    for (auto& pr : pairs)
        for (auto& c : pr.from->components_) {
            const TypeInfo& t = c->typeInfo();
            if (!t.create) continue;
            auto copy = t.create();
            copy->object_ = pr.to;
            made.push_back({copy.get(), c.get()});
            pr.to->components_.push_back(std::move(copy));
        }
    treeChanged();
    for (auto& [copy, src] : made)
        for (auto& f : src->typeInfo().fields)
            f.copy(*copy, *src, remap);
    for (auto& pr : pairs) pr.to->constructing = false;
    activateSubtree(root);
    return root;
}

// Compares the roots with the marks taken at the last sort. The marked pointers are compared but
// not followed, as their objects may be gone. Roots A, B, C with sort orders 5, 0, 5 come out as
// B, A, C.
const std::vector<GameObject*>& World::rootsInDrawOrder() const {
    bool same = drawRootsOf_.size() == roots_.size();
    for (size_t i = 0; same && i < roots_.size(); ++i) {
        const RootMark& m = drawRootsOf_[i];
        const GameObject* o = roots_[i];
        same = m.obj == o && m.sortOrder == o->sortOrder && m.pendingDestroy == o->pendingDestroy;
    }
    if (same) return drawRoots_;
    ++drawRootsBuilt_;
    drawRootsOf_.clear();
    drawRoots_.clear();
    for (auto* o : roots_) {
        drawRootsOf_.push_back({o, o->sortOrder, o->pendingDestroy});
        if (!o->pendingDestroy) drawRoots_.push_back(o);
    }
    std::stable_sort(drawRoots_.begin(), drawRoots_.end(),
                     [](GameObject* a, GameObject* b) { return a->sortOrder < b->sortOrder; });
    return drawRoots_;
}

void World::visit(GameObject* o, const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
    if (o->pendingDestroy || (!includeInactive && !o->activeSelf())) return;
    if (!fn(o)) return;
    for (size_t i = 0; i < o->children_.size(); ++i) visit(o->children_[i], fn, includeInactive);
}

void World::walk(const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
    const auto& roots = rootsInDrawOrder();
    for (size_t i = 0; i < roots.size(); ++i) visit(roots[i], fn, includeInactive);
}

GameObject* World::findByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    const auto& roots = rootsInDrawOrder();
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject* r = roots[i];
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        // When several roots share the name, the search goes on until one of them contains the
        // rest of the path.
        if (auto* found = r->find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::findByName(const std::string& name) const {
    GameObject* found = nullptr;
    walk([&](GameObject* o) {
        if (!found && o->name() == name) found = o;
        // Returning false only skips an object's children; the walk still visits its siblings, so
        // the check above is what keeps the first match.
        return !found;
    }, false);
    return found;
}

void World::addAnimator(Animator* a) {
    if (a->inAnimators_) return;
    a->inAnimators_ = true;
    animators_.push_back(a);
}

void World::removeAnimator(Animator* a) {
    if (!a->inAnimators_) return;
    a->inAnimators_ = false;
    for (auto*& slot : animators_)
        if (slot == a) {
            // Erasing here would shift later animators under the index loops in step, making them
            // skip one.
            slot = nullptr;
            animatorsHaveGaps_ = true;
        }
}

void World::collect(GameObject* o, uint8_t hook, std::vector<std::pair<Handle, Component*>>& out) {
    if (o->pendingDestroy || !o->activeSelf()) return;
    for (auto& c : o->components_)
        if (c->hooks() & hook) out.push_back({o->handle(), c.get()});
    for (size_t i = 0; i < o->children_.size(); ++i) collect(o->children_[i], hook, out);
}

const std::vector<std::pair<Handle, Component*>>& World::activeComponents(uint8_t hook) {
    PhaseList& list = hook == 1 ? updates_ : lateUpdates_;
    // Must come before the version check: this call may re-sort the roots and raise the count that
    // the check reads.
    const auto& roots = rootsInDrawOrder();
    if (list.tree == treeVersion_ && list.roots == drawRootsBuilt_) return list.items;
    list.items.clear();
    for (size_t i = 0; i < roots.size(); ++i) collect(roots[i], hook, list.items);
    list.tree = treeVersion_;
    list.roots = drawRootsBuilt_;
    return list.items;
}

void World::runPhase(void (Component::*hook)(), uint8_t which) {
    // Components are listed with their object's handle, so one freed by an earlier hook is skipped
    // without being touched. Components whose type has no such hook are left out. A hook that
    // changes the tree changes it for the next phase; this one goes on over the list it began with.
    const auto& phase = activeComponents(which);
    const size_t count = phase.size();
    for (size_t i = 0; i < count; ++i) {
        auto [h, c] = phase[i];
        GameObject* o = get(h);
        if (!o || o->pendingDestroy) continue;
        bool stillOwned = false;
        // The object may have outlived the component, so its pointer is only compared here and not
        // followed until it is found among the owned ones.
        for (auto& own : o->components_) stillOwned |= own.get() == c;
        if (stillOwned && c->started_ && c->enabledNow_) (c->*hook)();
    }
}

void World::log(const std::string& text) { platform_.log(text); }

void World::step(float unscaledDt) {
    clock_.unscaledDeltaTime = unscaledDt;
    // With a time scale of 0.5, a step of 0.02 s advances game time by 0.01 s and unscaled time by
    // 0.02 s.
    clock_.deltaTime = unscaledDt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledDt;
    clock_.frame++;
    scheduler_->beginFrame(clock_);  // waits and timers started this frame count from its time

    scenes_->processPending();
    runStarts();
    events_->dispatch();

    runPhase(&Component::update, 1);

    platform_.http().poll();
    scheduler_->tick(clock_);

    // Animators registered during these loops wait for the next frame; one freed meanwhile has left
    // a null behind.
    const size_t animatorCount = animators_.size();
    for (size_t i = 0; i < animatorCount; ++i)
        if (Animator* a = animators_[i]; a && a->isAlive() && a->isActiveAndEnabled()) a->advance(clock_.deltaTime);
    // Events fire in a second loop, after every active animator has advanced, so a handler sees
    // none of them a frame behind.
    for (size_t i = 0; i < animatorCount; ++i)
        if (Animator* a = animators_[i]; a && a->isAlive()) a->fireEvents();
    tweens_->tick(clock_.deltaTime, clock_.unscaledDeltaTime);

    runPhase(&Component::lateUpdate, 2);

    // Destroys asked for by onDestroy hooks happen in this frame too (a few rounds at most).
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // Taken out of the member first, because onDestroy hooks may queue more. What is left
        // after 16 rounds waits for the end of the next frame.
        auto doomed = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto h : doomed)
            if (GameObject* o = get(h)) destroyNow(o);
    }
    if (animatorsHaveGaps_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        animatorsHaveGaps_ = false;
    }
}

bool World::busy() const {
    if (scheduler_->busy() || tweens_->busy() || scenes_->busy() || platform_.http().pending()) return true;
    // Gaps are checked for here too, as an animator removed since the last step leaves a null.
    for (auto* a : animators_)
        if (a && a->isAlive() && a->isActiveAndEnabled() && a->busy()) return true;
    return false;
}

}  // namespace eng
