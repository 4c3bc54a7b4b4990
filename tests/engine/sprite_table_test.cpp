// The sprite table: a good table loads; each fault is named and nothing of a bad table is kept.
#include "engine/ui/sprite_table.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The two sprites cover both ends of what a table may hold: "key" gives a size, labels in three
// languages and two shapes, while "dot" gives nothing but one box. Keys that "dot" leaves out must
// therefore be optional, or the load below would fail.
constexpr const char* kGood = R"({
  "key": {"size": [64, 32], "label": {"en": "Key", "ja": "かぎ", "zh": "钥匙"},
          "shapes": [{"kind": "round", "box": [0, 0, 1, 0.5], "color": "#c0a020", "radius": 0.2},
                     {"kind": "line", "box": [0, 0.5, 1, 0.5], "rot": 15}]},
  "dot": {"shapes": [{"box": [0.25, 0.25, 0.5, 0.5]}]}
})";

TEST(SpriteTableTest, LoadsEveryFieldOfAGoodTable) {
    eng::SpriteTable t;
    // loadText returns the error as text and an empty string on success, so comparing with ""
    // prints the loader's own message when the good table is refused.
    ASSERT_EQ(t.loadText(kGood, "sprites.json"), "");
    ASSERT_EQ(t.size(), 2u);
    const eng::Sprite* key = t.find("key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->pixelSize, (eng::Vec2{64, 32}));
    EXPECT_EQ(key->label.at("ja"), "かぎ");
    ASSERT_EQ(key->shapes.size(), 2u);
    EXPECT_EQ(key->shapes[0].kind, "round");
    EXPECT_FLOAT_EQ(key->shapes[0].radius, 0.2f);
    EXPECT_FLOAT_EQ(key->shapes[1].rotation, 15);
    // The only shape of "dot" has no "kind", so this pins "rect" as the kind a shape gets when
    // none is written.
    EXPECT_EQ(t.find("dot")->shapes[0].kind, "rect");
    EXPECT_FALSE(t.has("nothing"));
}

TEST(SpriteTableTest, EachFaultIsNamedAndTheWholeTableIsRefused) {
    struct Case {
        const char* text;
        // Looked up as a substring of the error, so a row may give the whole message with the file
        // name or just the part from the sprite or the shape onwards.
        const char* message;
    } cases[] = {
        {"[1, 2]", "sprites.json: not a JSON object of sprites"},
        {"{\"a\": ", "sprites.json: not a JSON object of sprites"},
        {R"({"a": 3})", "sprites.json: sprite \"a\": expected an object"},
        {R"({"a": {}})", "sprites.json: sprite \"a\": expected a list \"shapes\""},
        {R"({"a": {"size": [1], "shapes": []}})", "sprites.json: sprite \"a\": size must be [w, h]"},
        {R"({"a": {"label": "Key", "shapes": []}})", "sprite \"a\": label must be an object of language -> text"},
        {R"({"a": {"label": {"en": 1}, "shapes": []}})", "sprite \"a\": label.en must be a string"},
        {R"({"a": {"shapes": [3]}})", "sprite \"a\": shapes[0]: expected an object"},
        {R"({"a": {"shapes": [{"kind": "star", "box": [0, 0, 1, 1]}]}})",
         "shapes[0]: kind must be rect, round, ellipse, triangle or line"},
        {R"({"a": {"shapes": [{"box": [0, 0, 1]}]}})", "shapes[0]: box must be [x, y, w, h]"},
        {R"({"a": {"shapes": [{"box": [0, 0, 1, "1"]}]}})", "shapes[0]: box must be numbers"},
        {R"({"a": {"shapes": [{"box": [0, 0, 1, 1], "color": "red"}]}})", "shapes[0]: color must be \"#rrggbb\""},
        {R"({"a": {"shapes": [{"box": [0, 0, 1, 1], "rot": "90"}]}})", "shapes[0]: rot must be a number"},
        {R"({"a": {"shapes": [{"box": [0, 0, 1, 1], "radius": null}]}})", "shapes[0]: radius must be a number"},
        {R"({"a": {"shapes": [], "colour": "#ffffff"}})", "sprite \"a\": unknown key \"colour\""},
        {R"({"a": {"shapes": [{"box": [0, 0, 1, 1], "rotation": 3}]}})", "shapes[0]: unknown key \"rotation\""},
    };
    for (auto& c : cases) {
        eng::SpriteTable t;
        // Every case starts from a table that already holds one sprite. A refused load that
        // cleared the table first would leave 0 sprites, and one that added "a" before finding the
        // fault would leave 2, so the size of 1 below rules out both.
        ASSERT_EQ(t.loadText(R"({"keep": {"shapes": []}})", "first.json"), "");
        std::string err = t.loadText(c.text, "sprites.json");
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nfor: " << c.text;
        EXPECT_EQ(t.size(), 1u) << c.text;  // what was loaded before stays, nothing of the bad table is added
    }
}

TEST(SpriteTableTest, MissingFileIsNamed) {
    eng::SpriteTable t;
    // The path is repeated in the message exactly as it was passed in.
    EXPECT_EQ(t.loadFile("/nonexistent/sprites.json"), "/nonexistent/sprites.json: cannot read the sprite table");
}

}  // namespace
}  // namespace enginetest
