#pragma once
// Showing and hiding a referenced object; a reference that no longer resolves is skipped.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace th {

inline void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}
inline void setShown(const eng::ObjRef& r, bool shown) { setShown(r.get(), shown); }
template <class C>
void setShown(const eng::Ref<C>& r, bool shown) {
    if (C* c = r.get()) setShown(c->gameObject(), shown);
}
inline bool isShown(const eng::ObjRef& r) {
    eng::GameObject* g = r.get();
    return g && g->activeSelf();
}
template <class C>
bool isShown(const eng::Ref<C>& r) {
    C* c = r.get();
    return c && c->gameObject()->activeSelf();
}

}  // namespace th
