#pragma once
// The endings collection, opened from the stage select: one card per play position with its clear
// and each of its endings, found (its short name and a small picture of its last frame) or not yet
// found (a silhouette). It only reads the progress keys; the pictures come from the outcome cache.
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"
#include "game/flow/endings_catalogue.h"

namespace th {

class StageManager;

class EndingsPanelCtrl : public PanelBase {
    ENG_TYPE(EndingsPanelCtrl, PanelBase)
public:
    static constexpr int kMaxOutcomes = 5;  // the clear and up to four endings

    eng::Ref<eng::Text> titleText, foundText;
    // One row per outcome: children "Frame/Picture" (PictureImage), "Frame/Silhouette", "Frame/Star"
    // (found, no picture kept) and "Name".
    std::vector<eng::ObjRef> entries;
    eng::Ref<eng::Button> prevBtn, nextBtn, closeBtn;
    int crntPosition = 0;  // play position shown

    void start() override;
    void showCard(int play);
    void showNext() { showCard(crntPosition + 1); }
    void showPrev() { showCard(crntPosition - 1); }
    // "n / 73 endings" in the player's language.
    std::string totalText();

private:
    void fillEntry(eng::GameObject* entry, const std::string& stageName, int ending, bool found);
    EndingsCatalogue catalogue_;
    bool loaded_ = false;
    void ensureCatalogue();
};

// Endings seen over every play position (each stage's endings below its count), and the total.
int endingsFound(const StageManager& sm);
int endingsTotal(const StageManager& sm);

}  // namespace th
