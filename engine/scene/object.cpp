/*
 * Implements a node of the scene tree: its place among parent and siblings, its effective active
 * state, its geometry and its components. setActive and setParent compare activeInHierarchy()
 * before and after a change, so the world activates or deactivates a subtree only when its
 * effective state flips. Geometry is worked out on request by walking up parent_ to the root,
 * where the world's canvas size takes the place of a parent's size.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace eng {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    world_.treeChanged();
    bool after = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes and no subtree call
    // is made.
    if (before == after) return;
    if (after) world_.activateSubtree(this);
    else world_.deactivateSubtree(this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    world_.treeChanged();
    list.erase(it);
    // The clamp comes after the erase, so index counts the list without this object: moving A to 1
    // in [A, B, C] gives [B, A, C], and a large index means last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // A cycle would make the loops that follow parent_ to the root run forever.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    bool before = activeInHierarchy();
    world_.detach(this);
    parent_ = parent;
    world_.treeChanged();
    if (parent) parent->children_.push_back(this);
    else world_.roots_.push_back(this);
    // Moving under an inactive parent disables the subtree, and back out enables it.
    bool after = activeInHierarchy();
    if (before == after) return;
    if (after) world_.activateSubtree(this);
    else world_.deactivateSubtree(this);
}

GameObject* GameObject::childByName(std::string_view name) const {
    for (auto* c : children_)
        if (!c->pendingDestroy && c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty part stays on the same object, so "a//b" equals "a/b" and an empty path returns
        // this object.
        cur = part.empty() ? cur : cur->childByName(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Vec2 GameObject::size() const {
    Vec2 parentSize = parent_ ? parent_->size() : world_.canvasSize();
    return rect.size(parentSize);
}

Affine GameObject::worldMatrix() const {
    if (!parent_) return worldMatrixUnder(Affine{}, world_.canvasSize());
    return worldMatrixUnder(parent_->worldMatrix(), parent_->size());
}

// The factors apply from right to left: the pivot moves to the origin, so scale and rotation turn
// around it, and then goes to its place in the parent. With size 100x40 and pivot 0.5, local (50,
// 20) lands exactly on pivotPos.
Affine GameObject::worldMatrixUnder(const Affine& parentWorld, Vec2 parentSize) const {
    Vec2 sz = rect.size(parentSize);
    Vec2 pivotPos = rect.pivotInParent(parentSize);
    // local space: origin at top-left of this rect; pivot at size*pivot
    return parentWorld * Affine::translate(pivotPos) * Affine::rotate(rect.rotation) * Affine::scale(rect.localScale) *
           Affine::translate(-(sz * rect.pivot));
}

Vec2 GameObject::worldPosition() const { return worldMatrix().apply(size() * rect.pivot); }

void GameObject::setWorldPosition(Vec2 p) {
    Vec2 now = worldPosition();
    Affine parentInv = parent_ ? parent_->worldMatrix().inverse() : Affine{};
    // Both points go into parent space because anchoredPosition is measured there: under a parent
    // scaled by 2, a world move of 10 adds 5.
    Vec2 a = parentInv.apply(now), b = parentInv.apply(p);
    rect.anchoredPosition = rect.anchoredPosition + (b - a);
}

Rect GameObject::worldBounds() const {
    Affine m = worldMatrix();
    Vec2 s = size();
    // All four corners are needed, since rotation can make any of them the extreme.
    Vec2 pts[4] = {m.apply({0, 0}), m.apply({s.x, 0}), m.apply({0, s.y}), m.apply(s)};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool GameObject::containsWorldPoint(Vec2 p) const {
    // Testing in local space keeps rotated rects exact; points on the edge count as inside.
    Vec2 local = worldMatrix().inverse().apply(p);
    Vec2 s = size();
    return local.x >= 0 && local.y >= 0 && local.x <= s.x && local.y <= s.y;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.treeChanged();
    // While constructing is set, no callbacks run here. Otherwise awake() comes before onEnable(),
    // and start is queued last.
    if (!constructing && activeInHierarchy() && !pendingDestroy) {
        raw->awoken_ = true;
        raw->awake();
        raw->enabledNow_ = true;
        raw->onEnable();
        world_.queueStart(raw);
    }
    return raw;
}

}  // namespace eng
