#pragma once
// Keeps the UI panel inside the screen's safe area (the part not covered by notches or system bars),
// every frame, so it follows rotations and size changes.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace th {

class SafeArea : public eng::Component {
    ENG_TYPE(SafeArea, eng::Component)
public:
    eng::ObjRef rectTransform;  // its own rectangle

    void awake() override;
    void update() override;
    void ApplySafeArea();
    // The safe area in canvas units (the backend sets it on the platform; the whole canvas by default).
    eng::Rect GetSafeArea() const;
};

}  // namespace th
