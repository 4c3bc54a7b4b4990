// The formatter's scene shorthand: what it shortens, what it must leave (a layered object's
// "default" hides what is below it), and that the compiled scene stays the same.
#include <gtest/gtest.h>

#include "apps/format/content_layout.h"
#include "tests/apps/format_test_support.h"
#include "apps/format/scene_shorthand.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/support/game_world.h"

namespace {

using Json = nlohmann::ordered_json;

using formattest::parse;

// Lays the value out as the formatter would, then folds each run of spaces and newlines into one
// space, dropped at the start, after an opening bracket and before a closing one. A list spread
// over lines as 4, then 5, thus reads [4, 5]. Quoted text gets no special treatment, so runs of
// spaces inside strings fold too.
std::string oneLine(const Json& v) {
    std::string s = fmt_content::layout(v);
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == '\n' || c == ' ') {
            space = true;
            continue;
        }
        if (space && !out.empty() && out.back() != '[' && out.back() != '{' && c != ']' && c != '}') out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Each compile error is recorded as a test failure without stopping the test. A scene that gives
// no template comes back as an empty list, so two failed compiles match in size but the row still
// fails through the recorded errors.
std::vector<eng::ObjectTemplate> compiled(th::test::GameWorld& g, const std::string& text) {
    std::vector<eng::SceneError> errors;
    auto tpl = g.world().scenes().loader()->compileText(text, "short.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    return tpl ? tpl->objects : std::vector<eng::ObjectTemplate>{};
}

// Each row is checked twice: the shortened text must match exactly, key order included, and both
// forms must compile to equal objects. In the first row pos [4, 5] and size [6, 7] join into box
// [4, 5, 6, 7], as anchor and pivot are zero. In the second the missing pos counts as [0, 0] and
// the missing size as [100, 100]. Over a prefab nothing may be filled in that way, since a missing
// key there leaves the prefab's own value showing.
TEST(SceneShorthand, ShortensOnlyWhereTheMeaningStaysAndTheSceneCompilesTheSame) {
    struct Case {
        const char* name;
        const char* object;
        const char* shortened;  // the object after shortening (compact, keys in the canonical order)
    } cases[] = {
        {"top-left placement becomes a box; defaults go",
         R"({"name": "a", "active": true, "sort": 0, "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [4, 5], "size": [6, 7], "scale": 1, "rot": 0}})",
         R"({"name": "a", "box": [4, 5, 6, 7]})"},
        {"a plain object's missing pos and size are the defaults",
         R"({"name": "a", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]}})",
         R"({"name": "a", "box": [0, 0, 100, 100]})"},
        {"fill then a written size or anchor wins, so they stay",
         R"({"name": "a", "rect": {"fill": true, "size": [100, 100], "anchor": [0.5, 0.5], "pos": [0, 0]}})",
         R"({"name": "a", "rect": {"anchor": [0.5, 0.5], "size": [100, 100], "fill": true}})"},
        {"anchor and anchorMin together stay",
         R"({"name": "a", "rect": {"anchor": [0.5, 0.5], "anchorMin": [0, 0], "anchorMax": [0.5, 0.5]}})",
         R"({"name": "a", "rect": {"anchor": [0.5, 0.5], "anchorMin": [0, 0], "anchorMax": [0.5, 0.5]}})"},
        {"over a prefab a default value hides the prefab's own",
         R"({"name": "d", "prefab": "door", "active": true, "rect": {"pos": [0, 0], "rot": 0}})",
         R"({"name": "d", "prefab": "door", "active": true, "rect": {"pos": [0, 0], "rot": 0}})"},
        {"over a prefab a box needs every placement key written",
         R"({"name": "d", "prefab": "door", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [5, 5]}})",
         R"({"name": "d", "prefab": "door", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [5, 5]}})"},
        {"over a prefab, all written, a box",
         R"({"name": "d", "prefab": "door", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [1, 2], "size": [5, 5]}})",
         R"({"name": "d", "prefab": "door", "box": [1, 2, 5, 5]})"},
        {"children of a prefab instance are plain",
         R"({"name": "d", "prefab": "door", "children": [{"name": "k", "active": true}], "overrides": {"": {"active": true}}})",
         R"({"name": "d", "prefab": "door", "overrides": {"": {"active": true}}, "children": [{"name": "k"}]})"},
    };
    th::test::GameWorld g;
    for (const auto& c : cases) {
        // Names the row in every failure below, those raised inside the compile helper included.
        SCOPED_TRACE(c.name);
        std::string before = std::string(R"({"scene": "s", "objects": [)") + c.object + "]}";
        Json doc = parse(before);
        fmt_content::shortenScene(doc);
        EXPECT_EQ(oneLine(doc["objects"][0]), c.shortened);
        // One side compiles the text as written, the other the formatter's own output, so a layout
        // that changed the meaning would show here too.
        auto a = compiled(g, before), b = compiled(g, fmt_content::layout(doc));
        // Stops the test on a mismatch, because the loop indexes both lists by the first one's
        // size.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].active, b[i].active) << a[i].name;
            EXPECT_EQ(a[i].sortOrder, b[i].sortOrder) << a[i].name;
            const auto &ra = a[i].rect, &rb = b[i].rect;
            EXPECT_TRUE(ra.anchorMin == rb.anchorMin && ra.anchorMax == rb.anchorMax && ra.pivot == rb.pivot &&
                        ra.anchoredPosition == rb.anchoredPosition && ra.sizeDelta == rb.sizeDelta &&
                        ra.localScale == rb.localScale && ra.rotation == rb.rotation)
                << a[i].name;
        }
    }
}

TEST(SceneShorthand, AnIncludedFileLosesItsSelfNamingKeyAndOtherFilesStayAsTheyAre) {
    Json inc = parse(R"({"include": "stages/x.json", "animations": {}, "object": {"name": "X", "active": true}})");
    fmt_content::shortenScene(inc);
    EXPECT_EQ(oneLine(inc), R"({"animations": {}, "object": {"name": "X"}})");
    // The keys look like scene defaults, but the document has neither an object list nor a single
    // object at its top, so nothing in it may be dropped.
    Json other = parse(R"({"hints": [{"stage": 0, "active": true, "rect": {"pos": [0, 0]}}]})");
    // Shortening edits the document in place, so the comparison needs a copy taken beforehand.
    Json copy = other;
    fmt_content::shortenScene(other);
    EXPECT_EQ(other, copy);
}

}  // namespace
