#include "game/stages/props/pyon_off.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"
#include "engine/anim/animator.h"

namespace th {

ENG_REGISTER(PyonOff)
void PyonOff::describe(eng::TypeBuilder<PyonOff>& t) {
    t.method("pyonOff", &PyonOff::pyonOff);
}

// The animator runs while its bool "pyon" is set; clearing it leaves the hop where it stopped.
void PyonOff::onEnable() {
    if (auto* a = gameObject()->getComponent<eng::Animator>()) a->setBool("pyon", true);
}

void PyonOff::pyonOff() {
    if (auto* a = gameObject()->getComponent<eng::Animator>()) a->setBool("pyon", false);
}

}  // namespace th
