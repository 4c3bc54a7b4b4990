// "box": [x, y, w, h] places an object by its top-left corner exactly as the long-hand rect does,
// on a plain object, over a prefab's root and in an override.
#include <fstream>
#include <sstream>

#include "engine/scene/scene_loader.h"
#include "tests/engine/engine_test_support.h"
#include "trickhouse/build_paths.h"

namespace enginetest {
namespace {

// Compiles the same objects written in two ways and demands equal rects. rects wraps the given
// JSON in a scene, has the loader compile it and collects the rect of each object in the template;
// expectSame then compares field by field. Nothing is instantiated, so no frame steps are needed.
// SetUp has to supply the crate prefab's text first, because two of the cases refer to it by name.
class SceneBoxTest : public EngineTest {
protected:
    void SetUp() override {
        std::ifstream in(std::string(TRICKHOUSE_TEST_FIXTURES) + "/prefabs/engine_crate.json");
        std::stringstream s;
        s << in.rdbuf();
        files["prefabs/engine_crate.json"] = s.str();
    }
    std::vector<eng::RectTransform> rects(const std::string& objects) {
        std::vector<eng::SceneError> errors;
        auto tpl = loader().compileText(R"({"scene": "boxes", "objects": [)" + objects + "]}", "boxes.json", errors);
        // A compile error fails the test right here; without a template the list comes back empty.
        for (auto& e : errors) ADD_FAILURE() << e.text();
        std::vector<eng::RectTransform> out;
        if (tpl)
            for (auto& o : tpl->objects) out.push_back(o.rect);
        return out;
    }
};

// The comparison is exact, with no tolerance, and i tells which object in the template differs.
void expectSame(const eng::RectTransform& a, const eng::RectTransform& b, size_t i) {
    EXPECT_EQ(a.anchorMin, b.anchorMin) << "object " << i;
    EXPECT_EQ(a.anchorMax, b.anchorMax) << "object " << i;
    EXPECT_EQ(a.pivot, b.pivot) << "object " << i;
    EXPECT_EQ(a.anchoredPosition, b.anchoredPosition) << "object " << i;
    EXPECT_EQ(a.sizeDelta, b.sizeDelta) << "object " << i;
    EXPECT_EQ(a.localScale, b.localScale) << "object " << i;
    EXPECT_EQ(a.rotation, b.rotation) << "object " << i;
}

TEST_F(SceneBoxTest, BoxIsTheTopLeftRect) {
    // Scale and rotation may stay in a rect beside a box, since the box replaces only anchor,
    // pivot, pos and size.
    struct Case {
        const char* name;
        const char* box;
        const char* longHand;
    } cases[] = {
        {"plain", R"({"name": "a", "box": [40, 980, 300, 200]})",
         R"({"name": "a", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [40, 980], "size": [300, 200]}})"},
        {"with scale and rotation", R"({"name": "a", "box": [1, 2, 3, 4], "rect": {"scale": 2, "rot": 15}})",
         R"({"name": "a", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [1, 2], "size": [3, 4], "scale": 2, "rot": 15}})"},
        {"over a prefab root that fills", R"({"name": "a", "rect": {"fill": true}, "children": [
             {"name": "c", "prefab": "engine_crate", "box": [5, 6, 7, 8]}]})",
         R"({"name": "a", "rect": {"fill": true}, "children": [
             {"name": "c", "prefab": "engine_crate", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [5, 6], "size": [7, 8]}}]})"},
        {"in an override", R"({"name": "c", "prefab": "engine_crate", "overrides": {"lid": {"box": [9, 8, 7, 6]}}})",
         R"({"name": "c", "prefab": "engine_crate", "overrides": {"lid": {"rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [9, 8], "size": [7, 6]}}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = rects(c.box), b = rects(c.longHand);
        // Keeps b[i] in range in the loop below.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], i);
    }
    // Equal results could still both be wrong, so this pins the numbers: with anchors at 0 the
    // parent's size adds nothing, leaving pivot (40, 980) and size 300x200.
    auto r = rects(R"({"name": "a", "box": [40, 980, 300, 200]})");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].pivotInParent({1080, 1920}), (eng::Vec2{40, 980}));
    EXPECT_EQ(r[0].size({1080, 1920}), (eng::Vec2{300, 200}));
}

}  // namespace
}  // namespace enginetest
