/*
 * Builds a coloured banner with one line of text, in the wording that suits the platform's
 * language. The platform's safe area and language are read once, when the banner is made, so later
 * changes to them do not reach it.
 */
#include "app/store_notice.h"

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/presentation/language.h"

namespace app {

std::string memoryOnlyNoticeText(const std::string& languageTag) {
    switch (th::languageClass(languageTag)) {
        case th::LanguageClass::Japanese:
            return "データフォルダに書き込めないため、進行状況は保存されません";
        // Chinese that is not classed as traditional gets the simplified text.
        case th::LanguageClass::Chinese:
            return th::systemLanguage(languageTag) == th::SystemLanguage::ChineseTraditional
                       ? "無法寫入資料夾，遊戲進度不會被保存"
                       : "无法写入数据文件夹，游戏进度不会被保存";
        case th::LanguageClass::Default:
            break;
    }
    return "Progress is not saved: the data folder cannot be written";
}

void showMemoryOnlyNotice(eng::World& world) {
    const eng::Rect safe = world.platform().safeArea;
    eng::GameObject* banner = world.createObject("StoreNotice");
    banner->dontDestroyOnLoad = true;
    banner->sortOrder = 1000000;  // above every scene and panel
    // Anchors and pivot share one corner, so the position below is simply the safe area's own
    // origin.
    banner->rect.anchorMin = banner->rect.anchorMax = {0, 0};
    banner->rect.pivot = {0, 0};
    banner->rect.anchoredPosition = {safe.x, safe.y};
    banner->rect.sizeDelta = {safe.w, 64};
    auto* back = banner->addComponent<eng::Image>();
    back->color = {0.55f, 0.1f, 0.1f, 0.85f};
    back->raycastTarget = false;
    eng::GameObject* line = world.createObject("Text", banner);
    line->rect.anchorMin = {0, 0};
    line->rect.anchorMax = {1, 1};
    // The anchors stretch the line over the banner; the negative width makes it 24 units narrower
    // than the banner.
    line->rect.sizeDelta = {-24, 0};
    auto* text = line->addComponent<eng::Text>();
    text->text = memoryOnlyNoticeText(world.platform().language);
    text->fontSize = 30;
    text->color = eng::Color::white();
    // Comes last, when both objects have their components and values.
    world.activateSubtree(banner);
}

}  // namespace app
