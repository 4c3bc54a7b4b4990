#pragma once
// Pointer events delivered by the event system to the components that handle them.
#include "engine/core/math.h"

namespace eng {

class GameObject;

struct PointerEvent {
    Vec2 position;        // canvas coordinates
    Vec2 pressPosition;
    GameObject* pressed = nullptr;  // object under the finger when it went down
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
// Told when the finger goes down on the object, before any tap or drag is known.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(const PointerEvent& e) = 0;
};

}  // namespace eng
