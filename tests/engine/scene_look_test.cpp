// "raycast" in a look goes to the Image when the look draws one, and to the Text of a label that
// has nothing drawn behind it (so no default white box appears under the words).
#include "engine/ui/widgets.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

class SceneLookTest : public EngineTest {};

TEST_F(SceneLookTest, RaycastGoesToWhatTheLookDraws) {
    struct Case {
        const char* name;
        const char* look;
        bool image;          // an Image component is made
        bool imageRaycast;   // its raycastTarget
        bool textRaycast;    // the Text's raycastTarget
    } cases[] = {
        {"label alone, no taps", R"({"label": {"en": "Menu"}, "raycast": false})", false, false, false},
        {"label alone, taps", R"({"label": {"en": "Menu"}, "raycast": true})", false, false, true},
        {"label on a colour", R"({"label": {"en": "Menu"}, "color": "#203040", "raycast": false})", true, false, false},
        {"label on a shape", R"({"label": {"en": "Menu"}, "shape": "round", "raycast": true})", true, true, false},
        {"hit area without a label", R"({"raycast": false})", true, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scene = "look" + std::to_string(n++);
        files["scenes/" + scene + ".json"] =
            R"({"scene": ")" + scene + R"(", "objects": [{"name": "a", "look": )" + c.look + "}]}";
        world.scenes().loadScene(scene);
        step();
        eng::GameObject* a = world.findByPath("a");
        ASSERT_NE(a, nullptr);
        auto* img = a->getComponent<eng::Image>();
        EXPECT_EQ(img != nullptr, c.image);
        if (img) EXPECT_EQ(img->raycastTarget, c.imageRaycast);
        if (auto* txt = a->getComponent<eng::Text>()) EXPECT_EQ(txt->raycastTarget, c.textRaycast);
    }
}

TEST_F(SceneLookTest, AnExplicitImageStillTakesTheRaycast) {
    files["scenes/look.json"] = R"({"scene": "look", "objects": [{"name": "a",
        "look": {"label": {"en": "Menu"}, "raycast": false},
        "components": [{"type": "Image", "color": "#102030"}]}]})";
    world.scenes().loadScene("look");
    step();
    auto* img = world.findByPath("a")->getComponent<eng::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->raycastTarget);
}

}  // namespace
}  // namespace enginetest
