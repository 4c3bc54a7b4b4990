#include "app/resting_hash.h"

#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/puzzles/reel_ctrl.h"

namespace app {

namespace {

enum Moved : unsigned {
    kPos = 1, kScale = 2, kRot = 4, kColour = 8, kActive = 16, kSprite = 32, kText = 64,
};

unsigned movedBy(eng::TrackProp p) {
    switch (p) {
        case eng::TrackProp::Pos: return kPos;
        case eng::TrackProp::Scale: return kScale;
        case eng::TrackProp::Rot: return kRot;
        case eng::TrackProp::Color:
        case eng::TrackProp::Alpha: return kColour;
        case eng::TrackProp::Active: return kActive;
        case eng::TrackProp::Sprite: return kSprite;
        case eng::TrackProp::Text: return kText;
    }
    return 0;
}

using Moves = std::unordered_map<const eng::GameObject*, unsigned>;

// What an animator's looping states move, by object: the tracks of all of them. A value a loop left
// behind when its animator moved on (a hand frozen mid-sway) depends on the moment of the change as
// much as a value it is still moving. Track targets lie below the animator's object, so a walk in
// draw order meets the animator first.
void addLoopingMoves(const eng::Animator& a, Moves& moved) {
    auto ctrl = eng::AnimationLibrary::instance().find(a.controller);
    if (!ctrl) return;
    for (const eng::AnimState& s : ctrl->states) {
        if (!s.loop) continue;
        for (const eng::AnimTrack& t : s.tracks) {
            const eng::GameObject* o = t.path.empty() ? a.gameObject() : a.gameObject()->find(t.path);
            if (o) moved[o] |= movedBy(t.prop);
        }
    }
}

// A slot reel moves its pictures itself, and where each picture stands once the reel stops depends
// on the moment it was stopped: the pictures' places and symbols are left out, and the reel counts by
// the symbol on its centre line instead (what is judged), or as spinning.
void addReelMoves(const th::ReelCtrl& reel, Moves& moved) {
    for (auto& img : reel.slotImgs)
        if (const th::SlotImgCtrl* pic = img.get()) {
            const eng::GameObject* o = pic->thisTrn ? pic->thisTrn.get() : pic->gameObject();
            moved[o] |= kPos | kSprite;
        }
}

bool fieldMoved(const eng::Component& c, const std::string& field, unsigned moved) {
    if (!moved) return false;
    if (field == "color" && (moved & kColour) &&
        (dynamic_cast<const eng::Image*>(&c) || dynamic_cast<const eng::Text*>(&c)))
        return true;
    if (field == "alpha" && (moved & kColour) && dynamic_cast<const eng::CanvasGroup*>(&c)) return true;
    if (field == "sprite" && (moved & kSprite) && dynamic_cast<const eng::Image*>(&c)) return true;
    if (field == "text" && (moved & kText) && dynamic_cast<const eng::Text*>(&c)) return true;
    return false;
}

// One object's own part of the hash (`named`: its path is hashed as its name and depth, which the
// walk's order makes as good as the path); false when it and its subtree are left out.
bool hashObject(eng::Hasher& h, const eng::GameObject* o, unsigned m, bool named) {
    if (m & kActive) return false;  // blinks in and out: neither it nor what it holds counts
    if (named) {
        int depth = 0;
        for (const eng::GameObject* p = o->parent(); p; p = p->parent()) ++depth;
        h.str(o->name());
        h.i(depth);
    }
    h.i(o->activeSelf());
    const auto& r = o->rect;
    if (!(m & kPos)) { h.f(r.anchoredPosition.x); h.f(r.anchoredPosition.y); }
    h.f(r.sizeDelta.x); h.f(r.sizeDelta.y);
    if (!(m & kScale)) { h.f(r.localScale.x); h.f(r.localScale.y); }
    if (!(m & kRot)) h.f(r.rotation);
    for (auto& c : o->components()) {
        h.str(c->typeInfo().name);
        for (auto& f : c->typeInfo().fields)
            if (f.observable && !fieldMoved(*c, f.name, m)) f.hash(*c, h);
        if (auto* a = dynamic_cast<const eng::Animator*>(c.get())) h.str(a->currentState());
        if (auto* reel = dynamic_cast<const th::ReelCtrl*>(c.get())) h.str(reel->centreSymbol());
    }
    return true;
}

// Everything, shown or hidden (a closed panel, a taken item), except the stages not being played:
// the current stage's hidden siblings sit in their authored state until they are started.
template <class Visit>
void walkResting(eng::World& w, const nlohmann::json& extra, Visit visit) {
    const eng::GameObject* stage = nullptr;
    if (extra.contains("stage") && extra["stage"].is_object())
        stage = w.findByPath(extra["stage"].value("path", ""));
    Moves moved;
    w.walk([&](eng::GameObject* o) {
        if (o->dontDestroyOnLoad) return false;  // a service: what one play leaves to the next
        if (!o->activeSelf() && stage && o != stage && o->parent() == stage->parent()) return false;
        for (auto& c : o->components())
            if (auto* a = dynamic_cast<const eng::Animator*>(c.get())) addLoopingMoves(*a, moved);
            else if (auto* reel = dynamic_cast<const th::ReelCtrl*>(c.get())) addReelMoves(*reel, moved);
        auto it = moved.find(o);
        unsigned m = it == moved.end() ? 0u : it->second;
        if (o->getComponent<eng::Drifting>()) m |= kPos;
        return visit(o, m);
    }, true);
}

}  // namespace

uint64_t restingStateHash(eng::World& w, const nlohmann::json& extra) {
    eng::Hasher h;
    h.str(w.scenes().activeScene());
    h.str(extra.dump());
    walkResting(w, extra, [&](const eng::GameObject* o, unsigned m) { return hashObject(h, o, m, true); });
    return h.h;
}

uint64_t driftingHash(eng::World& w, const nlohmann::json& extra) {
    eng::Hasher h;
    walkResting(w, extra, [&](const eng::GameObject* o, unsigned m) {
        if (m & kActive) return false;
        if (o->getComponent<eng::Drifting>()) {
            h.f(o->rect.anchoredPosition.x);
            h.f(o->rect.anchoredPosition.y);
        }
        return true;
    });
    return h.h;
}

std::map<std::string, uint64_t> restingObjectHashes(eng::World& w, const nlohmann::json& extra) {
    std::map<std::string, uint64_t> out;
    walkResting(w, extra, [&](const eng::GameObject* o, unsigned m) {
        eng::Hasher h;
        bool counted = hashObject(h, o, m, false);
        if (counted) out[o->path()] = h.h;
        return counted;
    });
    return out;
}

}  // namespace app
