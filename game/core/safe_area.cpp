/*
 * Fits its object into the platform's safe area by turning that rectangle into anchor fractions of
 * the canvas, once in awake and again on each update.
 */
#include "game/core/safe_area.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(SafeArea)
void SafeArea::describe(eng::TypeBuilder<SafeArea>& t) {
    t.field("rectTransform", &SafeArea::rectTransform, "its own rectangle (taken from its object)");
    t.method("ApplySafeArea", &SafeArea::ApplySafeArea);
}

void SafeArea::awake() {
    // Replaces whatever the scene put in the field.
    rectTransform = eng::ObjRef(gameObject());
    ApplySafeArea();
}

void SafeArea::update() { ApplySafeArea(); }

eng::Rect SafeArea::GetSafeArea() const { return world().platform().safeArea; }

void SafeArea::ApplySafeArea() {
    eng::GameObject* o = rectTransform.get();
    if (!o) return;
    eng::Rect area = GetSafeArea();
    const eng::Vec2 canvas = world().canvasSize();
    const float w = canvas.x, h = canvas.y;
    // On a 1000 by 2000 canvas, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) to
    // (1, 0.95).
    o->rect.anchorMin = {area.x / w, area.y / h};
    o->rect.anchorMax = {(area.x + area.w) / w, (area.y + area.h) / h};
}

}  // namespace th
