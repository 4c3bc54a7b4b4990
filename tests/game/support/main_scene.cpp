/*
 * Sets up the main scene for tests in a fixed order: the tutorial preference is written before the
 * load, and a stage order is applied afterwards to the manager that the load returned.
 */
#include "tests/game/support/main_scene.h"

#include <numeric>
#include <utility>

#include "game/services/firebase_manager.h"

namespace th::test {

StageManager* loadMain(GameWorld& g, bool newPlayer) {
    if (!newPlayer) g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    // As the stage select does when a play starts: it gets out of the way.
    if (eng::GameObject* select = g.find("SystemUI/SafeArea/StageSelectPanel")) select->setActive(false);
    return StageManager::Instance();
}

void applyOrder(StageManager* sm, const std::vector<int>& order) {
    FirebaseManager* fb = FirebaseManager::Instance();
    fb->IsLogging = true;
    fb->firebaseOrder = order;
    sm->StageOrderToHierarchy();
}

std::vector<int> orderPlacing(int scenePos, int play) {
    std::vector<int> order(64);
    std::iota(order.begin(), order.end(), 0);
    // Both positions must lie in 0 to 63. With scenePos 1 and play 6, order[6] becomes 1 and
    // order[1] becomes 6.
    std::swap(order[scenePos], order[play]);
    return order;
}

std::string stagePath(const std::string& name) { return "StageListWrap/" + name; }

}  // namespace th::test
