// Reading remote values: the reply must be a flat object of texts, and each value kind has a
// strict reader. The stage-order text is every run of digits, in order.
#include <gtest/gtest.h>

#include "game/services/firebase_manager.h"
#include "game/services/remote_config_values.h"
#include "tests/game/support/game_world.h"

namespace th {
namespace {

// A refusal has two parts here: the optional comes back empty and the error text is filled. An
// empty object is still a reply, and an empty text is still a text.
TEST(RemoteValues, OnlyAFlatObjectOfTextsIsAReply) {
    struct Case {
        std::string body;
        bool ok;
    };
    // The bodies of a million brackets check that deep nesting ends in a refusal and not in an
    // exhausted stack, whether the brackets are closed or not. The last body holds the byte 0xff,
    // which can't occur in valid UTF-8.
    const Case cases[] = {
        {R"({"a":"1","b":""})", true},
        {R"({})", true},
        {R"(  {"a":"x"}  )", true},
        {R"({"a":1})", false},
        {R"({"a":true})", false},
        {R"({"a":null})", false},
        {R"({"a":{"b":"c"}})", false},
        {R"({"a":["b"]})", false},
        {R"(["a"])", false},
        {R"("text")", false},
        {R"({"a":"1"} {"b":"2"})", false},
        {R"({"a":"1")", false},
        {"", false},
        {std::string(1000000, '[') + std::string(1000000, ']'), false},
        {std::string(1000000, '{'), false},
        {"{\"a\":\"\xff\"}", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto v = parseRemoteValues(c.body, error);
        // The body is clipped to 60 in the failure message because some bodies are a million
        // characters or longer.
        EXPECT_EQ(v.has_value(), c.ok) << clipForLog(c.body, 60);
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << clipForLog(c.body, 60);
        }
    }
    std::string error;
    // A repeated key is no error: the later value replaces the earlier one, so "a" ends as "2".
    auto v = parseRemoteValues(R"({"a":"1","a":"2","b":"x"})", error);
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["a"], "2");
    EXPECT_EQ((*v)["b"], "x");
}

// The result has three outcomes: true, false, or no value for a text that is neither. Letter case
// is ignored, the empty text reads as false, and a leading space is not trimmed away.
TEST(RemoteValues, BooleansFollowTheServiceRule) {
    for (const char* t : {"1", "true", "t", "yes", "y", "on", "TRUE", "Yes"}) EXPECT_EQ(remoteBool(t), true) << t;
    for (const char* f : {"0", "false", "f", "no", "n", "off", "", "OFF"}) EXPECT_EQ(remoteBool(f), false) << f;
    for (const char* bad : {"2", "truth", " true", "oui", "-1"}) EXPECT_FALSE(remoteBool(bad).has_value()) << bad;
}

TEST(RemoteValues, NumbersAreTheWholeText) {
    EXPECT_EQ(remoteInt32("42"), 42);
    EXPECT_EQ(remoteInt32("-7"), -7);
    EXPECT_EQ(remoteInt32("+5"), 5);
    EXPECT_EQ(remoteInt32("2147483647"), 2147483647);
    // 2147483648 is one above the largest 32-bit value and must be refused, not wrapped or
    // clamped. Spaces, a lone sign, a fraction, an exponent and a hex prefix are refused too, so a
    // number is never read from just part of a text.
    for (const char* bad : {"", "2147483648", "1.5", "1e3", " 1", "1 ", "0x10", "+", "-"})
        EXPECT_FALSE(remoteInt32(bad).has_value()) << bad;
    EXPECT_EQ(remoteDecimal("20"), 20.0);
    EXPECT_EQ(remoteDecimal("12.5"), 12.5);
    EXPECT_EQ(remoteDecimal("1e2"), 100.0);
    // 1e999 is beyond the range of a double, so it must give no value instead of infinity.
    for (const char* bad : {"", "inf", "nan", "1e999", "12.5s", ".", "1,5"}) EXPECT_FALSE(remoteDecimal(bad).has_value()) << bad;
}

TEST(RemoteValues, ClippingForALogNeverSplitsACharacter) {
    std::string text = "ステージ順序ステージ順序";
    // Each character takes three bytes in UTF-8, so two out of three limits fall inside a
    // character.
    for (size_t max = 0; max < text.size(); ++max) {
        std::string clipped = clipForLog(text, max);
        // The strict handler makes dump throw on broken UTF-8, so a split character fails here by
        // exception. Even an empty clip dumps as two quote marks.
        EXPECT_EQ(nlohmann::json(clipped).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict).empty(), false);
    }
}

TEST(StageOrderText, EveryRunOfDigitsIsOneEntry) {
    test::GameWorld g;
    g.addScene({{"scene", "Fb"}, {"objects", {{{"name", "Services"}, {"components", {{{"type", "FirebaseManager"}}}}}}}});
    FirebaseManager* fb = FirebaseManager::Instance();
    ASSERT_TRUE(fb);
    struct Case {
        std::string text;
        std::vector<int> list;
    };
    // A minus sign only separates runs, and leading zeros drop out: "007x-8" gives 7 and 8. One
    // run too large for an int empties the whole list, so "1_2147483648" doesn't keep its 1.
    const Case cases[] = {
        {"3, 1 2", {3, 1, 2}},
        {"5_5_1", {5, 5, 1}},
        {"", {}},
        {"none", {}},
        {"007x-8", {7, 8}},
        {"2147483647", {2147483647}},
        {"1_2147483648", {}},
        {"1_99999999999999999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(fb->stageOrderToList(c.text), c.list) << c.text;
    EXPECT_TRUE(g.logged("[RemoteConfig] stage_orderが正しくParseできませんでした"));
    auto def = fb->stageOrderToList(fb->defaultStageOrder);
    // The size must stop the test when wrong, because the loop below reads 64 elements. Sorted,
    // they must equal 0 to 63, which rules out both gaps and repeats in the default order.
    ASSERT_EQ(def.size(), 64u);
    std::vector<int> sorted = def;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 64; ++i) EXPECT_EQ(sorted[i], i);
}

}  // namespace
}  // namespace th
