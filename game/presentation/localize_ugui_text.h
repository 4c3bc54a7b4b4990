#pragma once
// Switches the text on its own object to Japanese or Chinese (Simplified, or Traditional when it
// has a Traditional text) when the system language asks for it. Every field has a "no change" value (empty, 0), so only what differs needs setting.
#include <string>

#include "engine/scene/component.h"

namespace th {

class LocalizeUGUIText : public eng::Component {
    ENG_TYPE(LocalizeUGUIText, eng::Component)
public:
    std::string japaneseText;
    std::string japaneseFont;
    int japaneseFontSize = 0;
    float japaneseLineSpacing = 0;
    float japaneseMargin = 0;  // upward shift, canvas units
    std::string chineseText;
    // Traditional Chinese (zh-Hant and the regions that write it) reads this one; empty takes chineseText.
    std::string chineseTraditionalText;
    std::string chineseFont;
    int chineseFontSize = 0;
    float chineseLineSpacing = 0;
    float chineseMargin = 0;

    // The font chosen for the text ("" = the scene's own). The engine's texts have no font of their
    // own yet, so the choice is kept here for the renderer.
    std::string appliedFont;

    void awake() override;

private:
    void apply(const std::string& text, int fontSize, const std::string& font, float lineSpacing, float margin);
};

}  // namespace th
