// Language classes and the two localising components.
#include <gtest/gtest.h>

#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"
#include "game/presentation/language.h"
#include "game/presentation/localize_ugui_text.h"
#include "tests/game/support/game_world.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// Checks that a language tag leads to the right texts, fonts and pictures. The first test calls
// the two tag lookups directly. The others build a GameWorld for a tag, add a small scene from
// JSON and read the resulting widgets back. The tag goes in when the world is constructed, so a
// table row cannot reuse the world of the row before it. Rows for other languages, or with fields
// left out, expect the values the scene itself gave.
TEST(LanguageClass, FromTheSystemLanguage) {
    struct Case {
        const char* tag;
        LanguageClass cls;
        SystemLanguage lang;
    } cases[] = {
        {"ja", LanguageClass::Japanese, SystemLanguage::Japanese},
        {"ja-JP", LanguageClass::Japanese, SystemLanguage::Japanese},
        {"zh", LanguageClass::Chinese, SystemLanguage::Chinese},
        {"zh-Hans", LanguageClass::Chinese, SystemLanguage::ChineseSimplified},
        {"zh-Hant", LanguageClass::Chinese, SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", LanguageClass::Chinese, SystemLanguage::ChineseTraditional},
        {"zh_CN", LanguageClass::Chinese, SystemLanguage::ChineseSimplified},
        {"zh-TW", LanguageClass::Chinese, SystemLanguage::ChineseTraditional},
        {"en", LanguageClass::Default, SystemLanguage::Other},
        {"fr", LanguageClass::Default, SystemLanguage::Other},
        {"ko", LanguageClass::Default, SystemLanguage::Other},
        {"jam", LanguageClass::Default, SystemLanguage::Other},
        {"", LanguageClass::Default, SystemLanguage::Other},
    };
    // Each tag goes through both lookups, since they differ in detail: zh-Hans and zh-TW share the
    // Chinese class but are different system languages. The row "jam" shows that starting with the
    // letters ja is not enough to count as Japanese.
    for (auto& c : cases) {
        EXPECT_EQ(languageClass(c.tag), c.cls) << c.tag;
        EXPECT_EQ(systemLanguage(c.tag), c.lang) << c.tag;
    }
}

// Builds a scene with one text object T whose own values are Hello, size 40, line spacing 1 and y
// 100. The argument is copied before the component type is added, so the caller's fields stay
// unchanged. A result that differs from those four values must come from the component.
json textScene(const json& localize) {
    json comp = localize;
    comp["type"] = "LocalizeUGUIText";
    return {{"scene", "Texts"},
            {"objects",
             {{{"name", "T"},
               {"rect", {{"pos", {0, 100}}, {"size", {600, 100}}}},
               {"look", {{"label", {{"en", "Hello"}}}, {"fontSize", 40}, {"lineSpacing", 1}}},
               {"components", {comp}}}}}};
}

// A field that is absent for the language leaves the scene's value alone, field by field. The
// margin is subtracted from the y of 100: a Japanese margin of 10 gives 90, and a Chinese margin
// of -4 gives 104. Traditional Chinese takes its own text if there is one and otherwise the common
// Chinese text, while font, size, spacing and margin come from the shared Chinese fields.
TEST(LocalizeText, AppliesOnlyWhatDiffersForTheLanguage) {
    json full = {{"japaneseText", "こんにちは"}, {"japaneseFont", "NotoSansCJKjp"}, {"japaneseFontSize", 50},
                 {"japaneseLineSpacing", 1.5}, {"japaneseMargin", 10},   {"chineseText", "你好"},
                 {"chineseFont", "NotoSansCJKsc"}, {"chineseFontSize", 36},  {"chineseLineSpacing", 1.2},
                 {"chineseMargin", -4}, {"chineseTraditionalText", "妳好"}};
    struct Case {
        const char* name;
        const char* lang;
        json fields;
        const char* text;
        int size;
        float spacing, y;
        const char* font;
    } cases[] = {
        {"Japanese", "ja", full, "こんにちは", 50, 1.5f, 90, "NotoSansCJKjp"},
        {"Chinese Traditional", "zh-Hant", full, "妳好", 36, 1.2f, 104, "NotoSansCJKsc"},
        {"Chinese Simplified", "zh-Hans", full, "你好", 36, 1.2f, 104, "NotoSansCJKsc"},
        {"Traditional without its own text", "zh-TW", {{"chineseText", "你好"}}, "你好", 40, 1, 100, ""},
        {"plain Chinese", "zh", full, "你好", 36, 1.2f, 104, "NotoSansCJKsc"},
        {"French keeps the scene", "fr", full, "Hello", 40, 1, 100, ""},
        {"Korean keeps the scene", "ko", full, "Hello", 40, 1, 100, ""},
        {"Japanese font only", "ja", {{"japaneseFont", "NotoSansCJKjp"}}, "Hello", 40, 1, 100, "NotoSansCJKjp"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g(c.lang);
        g.addScene(textScene(c.fields));
        eng::GameObject* o = g.find("T");
        auto* t = o->getComponent<eng::Text>();
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->fontSize, c.size);
        EXPECT_FLOAT_EQ(t->lineSpacing, c.spacing);
        EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, c.y);
        EXPECT_EQ(o->getComponent<LocalizeUGUIText>()->appliedFont, c.font);
    }
}

// No localising component is involved here: the label itself holds the translations. Plain zh and
// zh-Hans take the zh entry, zh-Hant and zh-HK take the zh-Hant entry, and French, which has no
// entry, falls back to English.
TEST(LocalizeText, SceneLabelsCarryTheirTranslations) {
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {{"ja", "かぎ"}, {"zh-Hans", "钥匙"}, {"zh", "钥匙"}, {"zh-Hant", "鑰匙"}, {"zh-HK", "鑰匙"},
                 {"en", "Key"}, {"fr", "Key"}};
    for (auto& c : cases) {
        GameWorld g(c.lang);
        json label = {{"en", "Key"}, {"ja", "かぎ"}, {"zh", "钥匙"}, {"zh-Hant", "鑰匙"}};
        g.addScene({{"scene", "Labels"}, {"objects", {{{"name", "L"}, {"look", {{"label", label}}}}}}});
        EXPECT_EQ(g.find("L")->getComponent<eng::Text>()->text, c.text) << c.lang;
    }
}

// A swapped picture brings its own 150 by 150 size in place of the 40 by 60 rectangle from the
// scene. Without a picture for the language, both sprite and size stay: the last row is Japanese
// with just a Chinese picture, so item7 remains at 40 by 60.
TEST(LocalizeImage, SwapsThePictureAtItsOwnSize) {
    struct Case {
        const char* lang;
        json fields;
        const char* sprite;
        eng::Vec2 size;
    } cases[] = {
        {"ja", {{"ImageJP", "item70"}, {"ImageCH", "item109"}}, "item70", {150, 150}},
        {"zh-Hans", {{"ImageJP", "item70"}, {"ImageCH", "item109"}}, "item109", {150, 150}},
        {"fr", {{"ImageJP", "item70"}, {"ImageCH", "item109"}}, "item7", {40, 60}},
        {"ja", {{"ImageCH", "item109"}}, "item7", {40, 60}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        GameWorld g(c.lang);
        json comp = c.fields;
        comp["type"] = "LocalizeImg";
        g.addScene({{"scene", "Pictures"},
                    {"objects",
                     {{{"name", "P"}, {"rect", {{"size", {40, 60}}}}, {"look", {{"sprite", "item7"}}}, {"components", {comp}}}}}});
        g.step();
        eng::GameObject* o = g.find("P");
        EXPECT_EQ(o->getComponent<eng::Image>()->sprite, c.sprite);
        EXPECT_EQ(o->size(), c.size);
    }
}

}  // namespace
}  // namespace th
