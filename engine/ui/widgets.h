#pragma once
// The UI elements scene objects are made of: image, text, button and canvas group.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"
#include "engine/streams/stream.h"
#include "engine/ui/pointer.h"

namespace eng {

template <class T>
class TypeBuilder;

// A filled shape or a sprite from the sprite table; catches taps unless told not to.
class Image : public Component {
    ENG_TYPE(Image, Component)
public:
    std::string sprite;          // name in the sprite table; empty draws `shape`
    std::string shape = "rect";  // rect, round, ellipse, triangle, none
    Color color = Color::white();
    float radius = 16;           // corner radius of "round"
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    bool raycastTarget = true;
    bool enabled = true;         // drawing on/off (the object stays active)
    float fillAmount = 1;        // a gauge: only the lower part of this height is drawn (0 to 1)
    // A downloaded PNG or JPEG drawn in the rectangle in place of the sprite or shape (backends
    // that cannot decode pictures draw the shape).
    std::shared_ptr<const std::string> picture;
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

// A line or block of text, drawn in the face of the current language.
class Text : public Component {
    ENG_TYPE(Text, Component)
public:
    std::string text;
    int fontSize = 40;
    Color color{0.1f, 0.1f, 0.1f, 1};
    std::string alignment = "center";  // left, center, right
    float lineSpacing = 1;
    bool bold = false;
    bool raycastTarget = false;
    bool enabled = true;
};

// One scene-bound call: a named method with an optional argument on the components of an object.
struct Binding {
    ObjRef target;
    std::string method;
    Arg arg;
    // Calls the method on every component of the target that has it; false when none did.
    bool invoke() const;
};

template <>
struct FieldCodec<Binding> {
    struct Stored {
        int target;
        std::string method;
        Arg arg;
    };
    static std::string typeName() { return "binding {\"target\": path, \"method\": name, \"arg\": value}"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub);
    static void apply(Binding& m, const Stored& s, InstanceCtx& ctx) {
        m.target = ObjRef(s.target < 0 ? nullptr : ctx.object(s.target));
        m.method = s.method;
        m.arg = s.arg;
    }
    static void hash(const Binding&, Hasher&) {}
    static json dump(const Binding& m) { return json{{"target", m.target ? m.target->path() : ""}, {"method", m.method}}; }
    static void copy(Binding& dst, const Binding& src, const Remap& remap) {
        dst = src;
        dst.target = ObjRef(src.target.get() ? remap(src.target.get()) : nullptr);
    }
};

// A tappable control: pushes on `onClick` and calls its scene bindings; `onDown` pushes as soon as
// the finger goes down on it (while interactable).
class Button : public Component, public IPointerClickHandler, public IPointerDownHandler {
    ENG_TYPE(Button, Component)
public:
    bool interactable = true;
    std::vector<Binding> onClickBindings;
    Observable<Unit> onClick() const { return clicks_.asObservable(); }
    Observable<Unit> onDown() const { return downs_.asObservable(); }
    void onPointerClick(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    // Interactable here and in every enclosing canvas group.
    bool isInteractable() const;
    void click();  // as a tap would

private:
    Subject<Unit> clicks_;
    Subject<Unit> downs_;
    bool clicking_ = false;  // a binding that leads back to this button's click is refused
};

// Fades a whole subtree and decides whether it takes input.
class CanvasGroup : public Component {
    ENG_TYPE(CanvasGroup, Component)
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Marks an object that code keeps moving while time passes (a sun crossing the sky): where it
// stands is scenery, not state, so the resting-state hash leaves its position out.
class Drifting : public Component {
    ENG_TYPE(Drifting, Component)
};

// Effective alpha of an object: its canvas groups multiplied together.
float groupAlpha(const GameObject* o);

}  // namespace eng
