/*
 * Describes the UI components' fields and methods by name, and carries a button's click through to
 * its effects. Scene bindings are checked by FieldCodec<Binding>::compile, which settles target,
 * method and argument; Binding::invoke later calls the method by name. Button lets a tap through
 * only if it and its enclosing groups allow it, then runs its bindings before its stream
 * subscribers.
 */
#include "engine/ui/widgets.h"

#include "engine/scene/json_source.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace eng {

ENG_REGISTER(Image)
void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite, "name in the sprite table; empty draws the shape");
    t.field("shape", &Image::shape, "rect, round, ellipse, triangle or none");
    t.field("color", &Image::color, "fill colour and alpha");
    t.field("radius", &Image::radius, "corner radius of a round shape, canvas units");
    t.field("outline", &Image::outline, "outline colour");
    t.field("outlineWidth", &Image::outlineWidth, "outline width, canvas units");
    t.field("raycastTarget", &Image::raycastTarget, "catches taps");
    t.field("enabled", &Image::enabled, "drawn or not");
    t.field("fillAmount", &Image::fillAmount, "share of the height drawn, from the bottom (0 to 1)");
}

ENG_REGISTER(Text)
void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text, "the string shown");
    t.field("fontSize", &Text::fontSize, "canvas units");
    t.field("color", &Text::color, "text colour");
    t.field("alignment", &Text::alignment, "left, center or right");
    t.field("lineSpacing", &Text::lineSpacing, "multiple of the line height");
    t.field("bold", &Text::bold, "bold face");
    t.field("raycastTarget", &Text::raycastTarget, "catches taps");
    t.field("enabled", &Text::enabled, "drawn or not");
}

ENG_REGISTER(Drifting)
void Drifting::describe(TypeBuilder<Drifting>&) {}

ENG_REGISTER(Button)
void Button::describe(TypeBuilder<Button>& t) {
    // The described name "onClick" stands for the member onClickBindings; in code, onClick() is
    // the stream.
    t.field("interactable", &Button::interactable, "takes taps");
    t.field("onClick", &Button::onClickBindings, "methods called on tap");
    // Described as a method so that a binding can name it, which also lets one button click
    // another.
    t.method("click", &Button::click);
}

ENG_REGISTER(CanvasGroup)
void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha, "multiplies the alpha of the subtree");
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "the subtree can be hit");
    t.field("interactable", &CanvasGroup::interactable, "buttons of the subtree take taps");
}

std::optional<FieldCodec<Binding>::Stored> FieldCodec<Binding>::compile(const json& v, CompileCtx& c,
                                                                        const std::string& sub) {
    if (!v.is_object() || !v.contains("target") || !v.contains("method") || !v["method"].is_string()) {
        c.fail(sub, typeName());
        return std::nullopt;
    }
    for (auto& [k, _] : v.items())
        if (k != "target" && k != "method" && k != "arg") {
            c.fail(sub + "/" + pointerToken(k), "no such key in a binding (target, method, arg)");
            return std::nullopt;
        }
    // A binding always names its target.
    if (!v["target"].is_string()) {
        c.fail(sub + "/target", FieldCodec<ObjRef>::typeName());
        return std::nullopt;
    }
    auto target = FieldCodec<ObjRef>::compile(v["target"], c, sub + "/target");
    if (!target) return std::nullopt;
    std::string method = v["method"].get<std::string>();
    const MethodDesc* found = nullptr;
    // The loop runs on after a match, so if several component types have the method, the last
    // one's argument kind decides how `arg` is read.
    for (auto* t : c.componentTypesOf(*target))
        if (auto* m = t->method(method)) found = m;
    if (!found) {
        c.fail(sub + "/method", "a method of a component on \"" + v["target"].get<std::string>() + "\" (\"" + method +
                                    "\" is none)");
        return std::nullopt;
    }
    Arg arg;
    // A missing "arg" is passed on as JSON null, and the method's argument kind decides whether
    // that will do.
    json a = v.contains("arg") ? v["arg"] : json();
    if (!argFromJson(a, found->arg, arg)) {
        c.fail(sub + "/arg", std::string("argument of kind ") + argKindName(found->arg));
        return std::nullopt;
    }
    return Stored{*target, method, arg};
}

bool Binding::invoke() const {
    GameObject* o = target.get();
    if (!o) return false;
    bool any = false;
    auto comps = o->getComponents<Component>();
    // |= evaluates its right side each time, so the call reaches every component; || would stop at
    // the first success.
    for (auto* c : comps) any |= c->invoke(method, arg);
    return any;
}

bool Button::isInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object. One group that is switched off is enough, whatever the
    // groups inside it say.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::onPointerClick(const PointerEvent&) {
    // The check is here and not in click(), so code can click a button that is not interactable.
    // Such a button still counts as the tap's handler, so the tap neither passes to a parent nor
    // counts as missed.
    if (isInteractable()) click();
}

void Button::onPointerDown(const PointerEvent&) {
    if (isInteractable()) downs_.onNext(Unit{});
}

void Button::click() {
    // Stops endless recursion: if A's binding clicks B and B's clicks A, the second click on A is
    // logged and dropped.
    if (clicking_) {
        world().log("Button.click: " + gameObject()->path() + " was clicked again by its own bindings; ignored");
        return;
    }
    // Scene bindings first, then code subscribers; a copy, as a call may change the list.
    auto bindings = onClickBindings;
    // A binding may destroy this button, so the handle is kept in a local and resolved before
    // members are touched again.
    Handle self = handle();
    clicking_ = true;
    for (auto& b : bindings) b.invoke();
    if (!resolveHandle(self)) return;
    // clicking_ is still set here, so a subscriber that calls click() is refused as well.
    clicks_.onNext(Unit{});
    if (resolveHandle(self)) clicking_ = false;
}

// Includes the object's own group: 0.5 on it and 0.5 on its parent give 0.25. A null object gives
// 1.
float groupAlpha(const GameObject* o) {
    float a = 1;
    for (; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

}  // namespace eng
