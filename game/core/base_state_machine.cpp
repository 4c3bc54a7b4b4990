/*
 * Entering an animator state looks up the "Manager" object's OverRayManager and passes it the
 * state's canTouch flag. A factory, registered by name during static initialisation, builds the
 * behaviour from its JSON settings.
 */
#include "game/core/base_state_machine.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace th {

void BaseStateMachine::onStateEnter(eng::Animator& animator) {
    eng::World& w = animator.world();
    eng::GameObject* manager = w.findByName("Manager");
    OverRayManager* blocker = manager ? manager->getComponent<OverRayManager>() : nullptr;
    // A null blocker is stored too, so a failed lookup clears whatever an earlier entry had found.
    overRayManager.set(blocker);
    if (!blocker) {
        w.log("BaseStateMachine: no object named \"Manager\" with an OverRayManager");
        return;
    }
    blocker->EnableTouchScreen(canTouch);
}

namespace {

std::shared_ptr<eng::StateBehaviour> makeBaseStateMachine(const nlohmann::json& params, std::string& error) {
    // An omitted canTouch keeps the member's default, false.
    auto b = std::make_shared<BaseStateMachine>();
    for (auto& [k, v] : params.items()) {
        if (k == "type") continue;
        if (k != "canTouch") {
            error = "a BaseStateMachine setting: canTouch (\"" + k + "\" is unknown)";
            return nullptr;
        }
        if (!v.is_boolean()) {
            error = "canTouch: true or false";
            return nullptr;
        }
        b->canTouch = v.get<bool>();
    }
    return b;
}

[[maybe_unused]] const bool registered = [] {
    eng::StateBehaviourRegistry::instance().add("BaseStateMachine", makeBaseStateMachine);
    return true;
}();

}  // namespace

}  // namespace th
