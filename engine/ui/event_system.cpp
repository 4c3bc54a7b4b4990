/*
 * Turns queued finger input into calls on handler components. dispatch() replays the queue in
 * order through down(), move() and up(); a press stores what it met as handles, and later moves
 * and the release are judged against that record. Hit tests search a flat list of the scene from
 * its end, and handlerFor then climbs from the object hit to the nearest handler.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace eng {

// The handler interfaces do not derive from Component, so a dynamic_cast across the component's
// type finds them. `o` itself is searched first, and `where` is written only on success.
template <class H>
H* EventSystem::handlerFor(GameObject* o, GameObject** where) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (where) *where = o;
                return h;
            }
    return nullptr;
}

// The template's body is in this .cpp, so other files can link only to the types instantiated
// here.
template IPointerClickHandler* EventSystem::handlerFor<IPointerClickHandler>(GameObject*, GameObject**);
template IPointerDownHandler* EventSystem::handlerFor<IPointerDownHandler>(GameObject*, GameObject**);
template IBeginDragHandler* EventSystem::handlerFor<IBeginDragHandler>(GameObject*, GameObject**);
template IDropHandler* EventSystem::handlerFor<IDropHandler>(GameObject*, GameObject**);
template IDragHandler* EventSystem::handlerFor<IDragHandler>(GameObject*, GameObject**);
template IEndDragHandler* EventSystem::handlerFor<IEndDragHandler>(GameObject*, GameObject**);

Rect EventSystem::touchArea(const GameObject* o, const Affine& m, Vec2 size) {
    Rect r{0, 0, size.x, size.y};
    bool control = false;
    for (auto& c : o->components())
        control = control || dynamic_cast<const IPointerClickHandler*>(c.get()) ||
                  dynamic_cast<const IBeginDragHandler*>(c.get()) || dynamic_cast<const IDropHandler*>(c.get());
    if (!control) return r;
    // Canvas units per local unit along each side.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6f || sy < 1e-6f) return r;
    // kMinTouch is divided by the scale to get local units. A 40x40 control at scale 0.5 gets
    // max(40, 90 / 0.5) = 180 a side, so its area is {-70, -70, 180, 180}, still centred.
    const float w = std::max(size.x, kMinTouch / sx), h = std::max(size.y, kMinTouch / sy);
    return {(size.x - w) / 2, (size.y - h) / 2, w, h};
}

HitTest::HitTest(World& w) : canvas_(w.canvasSize()) {
    // The same walk as World::walk over active objects in draw order, carrying each parent's world
    // matrix and size down instead of working them out again for every object.
    const TypeInfo& groupType = CanvasGroup::staticType();
    const TypeInfo& imageType = Image::staticType();
    const TypeInfo& textType = Text::staticType();
    auto visit = [&](auto& self, GameObject* o, const Affine& parentWorld, Vec2 parentSize) -> void {
        if (o->pendingDestroy || !o->activeSelf()) return;
        // An image or text that is switched off neither draws nor catches taps.
        bool catches = false;
        const CanvasGroup* group = nullptr;
        const Image* img = nullptr;
        const Text* txt = nullptr;
        for (auto& c : o->components()) {
            const TypeInfo& t = c->typeInfo();
            if (!group && t.isA(groupType)) group = static_cast<const CanvasGroup*>(c.get());
            else if (!img && t.isA(imageType)) img = static_cast<const Image*>(c.get());
            else if (!txt && t.isA(textType)) txt = static_cast<const Text*>(c.get());
        }
        if (group && !group->blocksRaycasts) return;
        if (img) catches |= img->enabled && img->raycastTarget;
        if (txt) catches |= txt->enabled && txt->raycastTarget;
        Affine m = o->worldMatrixUnder(parentWorld, parentSize);
        Vec2 size = o->rect.size(parentSize);
        // Added before its children are visited, so a child lies later in the list and counts as
        // on top.
        if (catches) catchers_.push_back({o, m.inverse(), EventSystem::touchArea(o, m, size)});
        for (size_t i = 0; i < o->children().size(); ++i) self(self, o->children()[i], m, size);
    };
    for (auto* r : w.rootsInDrawOrder()) visit(visit, r, Affine{}, canvas_);
}

GameObject* HitTest::at(Vec2 p) const {
    // A finger presses only on the screen: an object laid out beyond the canvas (a room that is
    // not on screen) is never hit.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= canvas_.x && p.y <= canvas_.y)) return nullptr;
    for (auto c = catchers_.rbegin(); c != catchers_.rend(); ++c) {
        if (c->area.contains(c->toLocal.apply(p))) return c->object;
    }
    return nullptr;
}

GameObject* EventSystem::raycast(Vec2 p) const {
    const Vec2 canvas = world_.canvasSize();
    // Tested before HitTest is built, so a point off the canvas costs no scene walk.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= canvas.x && p.y <= canvas.y)) return nullptr;
    return HitTest(world_).at(p);
}

void EventSystem::dispatch() {
    // Input queued by a handler during this loop lands in queue_ and waits for the next dispatch.
    auto inputs = std::move(queue_);
    queue_.clear();
    for (auto& in : inputs) {
        switch (in.kind) {
            case Kind::Down: down(in.pos); break;
            case Kind::Move: move(in.pos); break;
            case Kind::Up: up(in.pos); break;
        }
    }
}

void EventSystem::down(Vec2 p) {
    pressed_ = true;
    dragging_ = false;
    pressPos_ = p;
    GameObject* hit = raycast(p);
    pressObj_ = hit ? hit->handle() : Handle{};
    GameObject* where = nullptr;
    // Stores the handler's owner, not the object hit: pressing a label inside a button records the
    // button.
    clickObj_ = handlerFor<IPointerClickHandler>(hit, &where) ? where->handle() : Handle{};
    where = nullptr;
    dragObj_ = handlerFor<IBeginDragHandler>(hit, &where) ? where->handle() : Handle{};
    if (auto* h = handlerFor<IPointerDownHandler>(hit)) h->onPointerDown(PointerEvent{p, p, hit});
}

void EventSystem::move(Vec2 p) {
    if (!pressed_) return;
    PointerEvent e{p, pressPos_, world_.get(pressObj_)};
    if (!dragging_) {
        Vec2 d = p - pressPos_;
        // With the threshold at 10, a move of (6, 8) is exactly 10 and begins a drag.
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        GameObject* dragObj = world_.get(dragObj_);
        // Without a drag handler dragging_ stays false, so a long slide can still end as a tap.
        if (!dragObj) return;
        dragging_ = true;
        if (auto* h = handlerFor<IBeginDragHandler>(dragObj)) h->onBeginDrag(e);
    }
    // Looked up again because onBeginDrag may have destroyed the object. The move that begins a
    // drag also delivers onDrag.
    if (GameObject* dragObj = world_.get(dragObj_))
        if (auto* h = handlerFor<IDragHandler>(dragObj)) h->onDrag(e);
}

void EventSystem::up(Vec2 p) {
    if (!pressed_) return;
    PointerEvent e{p, pressPos_, world_.get(pressObj_)};
    GameObject* hit = raycast(p);
    if (dragging_) {
        // The drop goes to what is under the finger now. The dragged object is looked up
        // afterwards, as onDrop may destroy it.
        if (auto* h = handlerFor<IDropHandler>(hit)) h->onDrop(e);
        if (GameObject* dragObj = world_.get(dragObj_))
            if (auto* h = handlerFor<IEndDragHandler>(dragObj)) h->onEndDrag(e);
    } else {
        GameObject* where = nullptr;
        auto* h = handlerFor<IPointerClickHandler>(hit, &where);
        // A tap needs the same click object at press and release, so sliding from one button to
        // another calls neither. onMissedTap also requires that the press left no click object
        // still alive.
        if (h && where->handle() == clickObj_) h->onPointerClick(e);
        else if (!h && !world_.get(clickObj_) && onMissedTap) onMissedTap(hit);
    }
    // Cleared last, so dragging() is still true inside onDrop and onEndDrag.
    pressed_ = false;
    dragging_ = false;
}

}  // namespace eng
