/*
 * Applies one language's set of overrides to the text on the same object when the component
 * awakes. The language class selects the Japanese or the Chinese fields, and apply writes those
 * that differ from their "no change" value. In the default class nothing is touched. The chosen
 * font is only recorded in appliedFont, while the other values go straight to the text and the
 * rectangle.
 */
#include "game/presentation/localize_ugui_text.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/presentation/language.h"

namespace th {

ENG_REGISTER(LocalizeUGUIText)
void LocalizeUGUIText::describe(eng::TypeBuilder<LocalizeUGUIText>& t) {
    t.field("japaneseText", &LocalizeUGUIText::japaneseText, "text for Japanese; empty keeps the scene text");
    t.field("japaneseFont", &LocalizeUGUIText::japaneseFont, "font for Japanese; empty keeps");
    t.field("japaneseFontSize", &LocalizeUGUIText::japaneseFontSize, "size for Japanese; 0 keeps");
    t.field("japaneseLineSpacing", &LocalizeUGUIText::japaneseLineSpacing, "line spacing for Japanese; 0 keeps");
    t.field("japaneseMargin", &LocalizeUGUIText::japaneseMargin, "upward shift for Japanese, canvas units; 0 none");
    t.field("chineseText", &LocalizeUGUIText::chineseText, "text for Chinese; empty keeps the scene text");
    t.field("chineseTraditionalText", &LocalizeUGUIText::chineseTraditionalText,
            "text for Traditional Chinese; empty takes chineseText");
    t.field("chineseFont", &LocalizeUGUIText::chineseFont, "font for Chinese; empty keeps");
    t.field("chineseFontSize", &LocalizeUGUIText::chineseFontSize, "size for Chinese; 0 keeps");
    t.field("chineseLineSpacing", &LocalizeUGUIText::chineseLineSpacing, "line spacing for Chinese; 0 keeps");
    t.field("chineseMargin", &LocalizeUGUIText::chineseMargin, "upward shift for Chinese, canvas units; 0 none");
    t.field("appliedFont", &LocalizeUGUIText::appliedFont, "font chosen for the text (\"\" = the scene's)");
}

void LocalizeUGUIText::awake() {
    switch (currentLanguageClass()) {
        case LanguageClass::Japanese:
            apply(japaneseText, japaneseFontSize, japaneseFont, japaneseLineSpacing, japaneseMargin);
            break;
        case LanguageClass::Chinese:
            // Only the wording has a Traditional variant; size, font, spacing and margin are
            // shared by all Chinese tags. With zh-TW and an empty chineseTraditionalText, the text
            // comes from chineseText.
            apply(currentSystemLanguage() == SystemLanguage::ChineseTraditional && !chineseTraditionalText.empty()
                      ? chineseTraditionalText
                      : chineseText,
                  chineseFontSize, chineseFont, chineseLineSpacing, chineseMargin);
            break;
        case LanguageClass::Default: break;
    }
}

void LocalizeUGUIText::apply(const std::string& text, int fontSize, const std::string& font, float lineSpacing,
                             float margin) {
    // Without a text component nothing is applied, not even the margin or the font choice.
    eng::Text* t = gameObject()->getComponent<eng::Text>();
    if (!t) {
        world().log("LocalizeUGUIText: " + gameObject()->path() + " has no text");
        return;
    }
    if (!text.empty()) t->text = text;
    if (fontSize != 0) t->fontSize = fontSize;
    if (!font.empty()) appliedFont = font;
    if (lineSpacing != 0) t->lineSpacing = lineSpacing;
    // The margin is relative to the present position, so each call moves the object again: y 40
    // with margin 5 gives 35, and a second call would give 30. A negative margin moves it down.
    if (margin != 0) gameObject()->rect.anchoredPosition.y -= margin;  // y grows downward
}

}  // namespace th
