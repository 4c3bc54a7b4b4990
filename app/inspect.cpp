/*
 * Walks the world's objects and reports what can be pressed, read or seen open, as JSON.
 * `listTargets` does the most: it sorts objects into kinds by their handlers, keeps those where
 * `reachablePoint` finds a spot that takes the press, then names them by the component fields that
 * refer to them. Reachability rests on hit tests at sample points, with `reachesAt` judging each
 * one.
 */
#include "app/inspect.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace app {

using nlohmann::json;

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size check comes first because the subtraction would wrap round for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// object -> "Type.field[i]": the first reference field of a live component that refers to each of
// `wanted`.
std::map<const eng::GameObject*, std::string> referenceNames(eng::World& w, const std::set<const eng::GameObject*>& wanted) {
    std::map<const eng::GameObject*, std::string> names;
    w.walk([&](eng::GameObject* o) {
        for (auto& c : o->components()) {
            const auto& t = c->typeInfo();
            for (auto& f : t.fields) {
                if (!f.references) continue;
                f.refs(*c, [&](const eng::GameObject* to, int i) {
                    // The first reference met in the walk wins. An index below 0 marks a plain
                    // field, so the name gets no brackets; index 2 of a list gives
                    // "Type.field[2]".
                    if (!wanted.count(to) || names.count(to)) return;
                    names.emplace(to, t.name + "." + f.name + (i < 0 ? "" : "[" + std::to_string(i) + "]"));
                });
            }
        }
        return true;
    }, true);
    return names;
}

// Tries the object's own text, then the first text found under each active child, then a non-empty
// string field `objName`, and last the object's name.
std::string labelOf(const eng::GameObject* o) {
    if (auto* t = o->getComponent<eng::Text>(); t && !t->text.empty()) return t->text;
    for (auto* c : o->children())
        if (c->activeSelf())
            if (auto* t = c->getComponentInChildren<eng::Text>(); t && !t->text.empty()) return t->text;
    for (auto& c : o->components())
        if (auto* f = c->typeInfo().field("objName"); f) {
            json v = f->dump(*c);
            if (v.is_string() && !v.get<std::string>().empty()) return v.get<std::string>();
        }
    return o->name();
}

}  // namespace

std::optional<eng::Vec2> reachablePoint(eng::World& w, eng::GameObject* o, const std::string& kind) {
    return reachablePoint(eng::HitTest(w), o, kind);
}

// Compares the owner of the handler, not the object hit, so a press landing on a button's label
// can still count for the button. `owner` stays null when no handler is found, which gives false.
bool reachesAt(const eng::HitTest& hits, const eng::GameObject* o, const std::string& kind, eng::Vec2 p) {
    eng::GameObject* hit = hits.at(p);
    if (!hit) return false;
    eng::GameObject* owner = nullptr;
    if (kind == "slot") eng::EventSystem::handlerFor<eng::IBeginDragHandler>(hit, &owner);
    else if (kind == "drop") eng::EventSystem::handlerFor<eng::IDropHandler>(hit, &owner);
    else eng::EventSystem::handlerFor<eng::IPointerClickHandler>(hit, &owner);
    return owner == o;
}

// An object that only accepts drops has no click handler to find, so testing it as "object" would
// not reach it.
std::string pressKind(const eng::GameObject* o, const std::string& kind) {
    return kind == "object" && !o->getComponent<eng::IPointerClickHandler>() ? "drop" : kind;
}

std::optional<eng::Vec2> reachablePoint(const eng::HitTest& hits, eng::GameObject* o, const std::string& kind) {
    auto reaches = [&](eng::Vec2 p) { return reachesAt(hits, o, kind, p); };
    eng::Affine m = o->worldMatrix();
    eng::Vec2 s = o->size();
    eng::Vec2 centre = m.apply(s * 0.5f);
    if (reaches(centre)) return centre;
    constexpr int n = 6;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Samples the middle of each cell in local space, then maps it to the canvas. For a
            // size of 120 x 60 the first point is (10, 5), with steps of 20 across and 10 up or
            // down. The grid misses the centre, which was tried before.
            eng::Vec2 p = m.apply({s.x * (i + 0.5f) / n, s.y * (j + 0.5f) / n});
            if (reaches(p)) return p;
        }
    return std::nullopt;
}

std::string fieldReferring(eng::World& w, const eng::GameObject* o) {
    auto names = referenceNames(w, {o});
    auto it = names.find(o);
    return it == names.end() ? "" : it->second;
}

std::string hitPath(eng::World& w, eng::Vec2 p) {
    auto* hit = w.events().raycast(p);
    return hit ? hit->path() : "";
}

json listTargets(eng::World& w) {
    const eng::HitTest hits(w);
    json out = json::array();
    std::vector<eng::GameObject*> found;
    w.walk([&](eng::GameObject* o) {
        // An object whose own CanvasGroup lets raycasts through is not listed, and this is the one
        // case where the visitor returns false.
        if (auto* g = o->getComponent<eng::CanvasGroup>(); g && !g->blocksRaycasts) return false;
        std::string kind;
        if (auto* b = o->getComponent<eng::Button>()) {
            // A button that is not interactable is left out altogether, rather than falling
            // through to be listed as a plain object.
            if (!b->isInteractable()) return true;
            kind = "button";
        } else if (o->getComponent<eng::IBeginDragHandler>()) kind = "slot";
        else if (o->getComponent<eng::IPointerClickHandler>() || o->getComponent<eng::IDropHandler>()) kind = "object";
        if (kind.empty()) return true;
        // Reached when some point of it takes a press (not covered by a blocker or another control).
        auto point = reachablePoint(hits, o, pressKind(o, kind));
        if (!point) return true;
        eng::Rect r = o->worldBounds();
        const eng::Affine m = o->worldMatrix();
        const eng::Rect a = eng::EventSystem::touchArea(o, m, o->size());
        // The touch area is local to the object, so all four corners are mapped and the box around
        // them is taken. A 90 x 90 area turned by 45 degrees gives a box about 127 wide.
        eng::Vec2 c[4] = {m.apply({a.x, a.y}), m.apply({a.x + a.w, a.y}), m.apply({a.x, a.y + a.h}),
                          m.apply({a.x + a.w, a.y + a.h})};
        float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
        for (auto& q : c) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        json t = {{"path", o->path()}, {"kind", kind}, {"label", labelOf(o)}, {"rect", {r.x, r.y, r.w, r.h}},
                  {"touch", {x0, y0, x1 - x0, y1 - y0}}, {"point", {point->x, point->y}}};
        out.push_back(t);
        found.push_back(o);
        return true;
    }, false);
    // One walk names all the targets together. `found` and `out` must grow in step, since index i
    // joins an object to its entry.
    auto names = referenceNames(w, {found.begin(), found.end()});
    for (size_t i = 0; i < found.size(); ++i) {
        auto it = names.find(found[i]);
        out[i]["field"] = it == names.end() ? json(nullptr) : json(it->second);
    }
    return out;
}

json listTexts(eng::World& w) {
    json out = json::array();
    w.walk([&](eng::GameObject* o) {
        if (auto* t = o->getComponent<eng::Text>())
            if (t->enabled && !t->text.empty() && t->color.a * eng::groupAlpha(o) > 0.01f)
                out.push_back({{"path", o->path()}, {"text", t->text}});
        return true;
    }, false);
    return out;
}

json listPanels(eng::World& w) {
    json out = json::array();
    w.walk([&](eng::GameObject* o) {
        for (auto& c : o->components()) {
            const std::string& n = c->typeInfo().name;
            // Both endings are needed, as "PanelCtrl" does not end in "Panel". A name is repeated
            // when several components of that type are met.
            if (endsWith(n, "PanelCtrl") || endsWith(n, "Panel")) out.push_back(n);
        }
        return true;
    }, false);
    return out;
}

}  // namespace app
