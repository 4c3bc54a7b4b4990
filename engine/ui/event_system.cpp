#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace eng {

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

template IPointerClickHandler* EventSystem::handlerFor<IPointerClickHandler>(GameObject*, GameObject**);
template IBeginDragHandler* EventSystem::handlerFor<IBeginDragHandler>(GameObject*, GameObject**);
template IDropHandler* EventSystem::handlerFor<IDropHandler>(GameObject*, GameObject**);

GameObject* EventSystem::raycast(Vec2 p) const {
    GameObject* hit = nullptr;
    world_.walk([&](GameObject* o) {
        if (auto* g = o->getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
        bool catches = false;
        if (auto* img = o->getComponent<Image>()) catches |= img->raycastTarget;
        if (auto* txt = o->getComponent<Text>()) catches |= txt->raycastTarget;
        if (catches && o->containsWorldPoint(p)) hit = o;  // later in draw order is on top
        return true;
    }, false);
    return hit;
}

void EventSystem::dispatch() {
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
    clickObj_ = handlerFor<IPointerClickHandler>(hit, &where) ? where->handle() : Handle{};
    where = nullptr;
    dragObj_ = handlerFor<IBeginDragHandler>(hit, &where) ? where->handle() : Handle{};
}

void EventSystem::move(Vec2 p) {
    if (!pressed_) return;
    PointerEvent e{p, pressPos_, world_.get(pressObj_)};
    if (!dragging_) {
        Vec2 d = p - pressPos_;
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        GameObject* dragObj = world_.get(dragObj_);
        if (!dragObj) return;
        dragging_ = true;
        if (auto* h = handlerFor<IBeginDragHandler>(dragObj)) h->onBeginDrag(e);
    }
    if (GameObject* dragObj = world_.get(dragObj_))
        if (auto* h = handlerFor<IDragHandler>(dragObj)) h->onDrag(e);
}

void EventSystem::up(Vec2 p) {
    if (!pressed_) return;
    PointerEvent e{p, pressPos_, world_.get(pressObj_)};
    GameObject* hit = raycast(p);
    if (dragging_) {
        if (auto* h = handlerFor<IDropHandler>(hit)) h->onDrop(e);
        if (GameObject* dragObj = world_.get(dragObj_))
            if (auto* h = handlerFor<IEndDragHandler>(dragObj)) h->onEndDrag(e);
    } else {
        GameObject* where = nullptr;
        auto* h = handlerFor<IPointerClickHandler>(hit, &where);
        if (h && where->handle() == clickObj_) h->onPointerClick(e);
    }
    pressed_ = false;
    dragging_ = false;
}

}  // namespace eng
