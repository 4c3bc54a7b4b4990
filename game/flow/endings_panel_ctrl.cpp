/*
 * Builds one card at a time from the saved progress flags. The arrows call showCard with a
 * neighbouring position; showCard wraps it, counts the outcomes, fills the rows through fillEntry
 * and only then shows the panel. The words come from a catalogue loaded on first use, and the
 * language is asked for at each fill, so a card opened after a language change uses the new one.
 * The collection-wide totals are computed apart from the cards, by two free functions.
 */
#include "game/flow/endings_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/picture.h"
#include "game/core/outcome_pictures.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"

namespace th {

ENG_REGISTER(EndingsPanelCtrl)
void EndingsPanelCtrl::describe(eng::TypeBuilder<EndingsPanelCtrl>& t) {
    t.field("titleText", &EndingsPanelCtrl::titleText, "\"Stage n\"");
    t.field("foundText", &EndingsPanelCtrl::foundText, "how many of the stage's outcomes are found");
    t.field("entries", &EndingsPanelCtrl::entries, "one row per outcome: the clear, then each ending");
    t.field("prevBtn", &EndingsPanelCtrl::prevBtn, "the card of the play position before");
    t.field("nextBtn", &EndingsPanelCtrl::nextBtn, "the card of the play position after");
    t.field("closeBtn", &EndingsPanelCtrl::closeBtn, "back to the stage select");
    t.field("crntPosition", &EndingsPanelCtrl::crntPosition, "play position whose card is shown");
    t.method("showCard", &EndingsPanelCtrl::showCard);
    t.method("showNext", &EndingsPanelCtrl::showNext);
    t.method("showPrev", &EndingsPanelCtrl::showPrev);
}

// Looks only at endings below each stage's count, so the result cannot exceed endingsTotal and
// stray keys are ignored.
int endingsFound(const StageManager& sm) {
    int n = 0;
    for (int p = 0; p < sm.STAGE_COUNT(); ++p)
        for (int k = 0; k < sm.GetStageGameOverCount(p); ++k) n += sm.GetGameOverFlag(p, k) ? 1 : 0;
    return n;
}

int endingsTotal(const StageManager& sm) {
    int n = 0;
    for (int p = 0; p < sm.STAGE_COUNT(); ++p) n += sm.GetStageGameOverCount(p);
    return n;
}

void EndingsPanelCtrl::ensureCatalogue() {
    if (loaded_) return;
    // Set before loading, so a file that cannot be read is tried and logged once, not on every
    // card.
    loaded_ = true;
    catalogue_.load(world());
}

void EndingsPanelCtrl::start() {
    onButtonTap(this, prevBtn, [this] { showPrev(); });
    onButtonTap(this, nextBtn, [this] { showNext(); });
    onButtonTap(this, closeBtn, [this] { hidePanel(); });
}

std::string EndingsPanelCtrl::totalText() {
    ensureCatalogue();
    StageManager* sm = StageManager::Instance();
    // Without a stage manager the text still appears, with 0 found out of the fixed total.
    return catalogue_.text("total", endingsLanguage(), sm ? endingsFound(*sm) : 0, sm ? endingsTotal(*sm) : kTotalEndings);
}

void EndingsPanelCtrl::showCard(int play) {
    ensureCatalogue();
    StageManager* sm = StageManager::Instance();
    // An empty stage list must stop here, as the wrap below divides by the count.
    if (!sm || sm->STAGE_COUNT() == 0) {
        world().log("EndingsPanelCtrl: no stage list to show");
        return;
    }
    int count = sm->STAGE_COUNT();
    // The remainder of a negative number is negative in C++, hence the added count: with 64
    // stages, -1 becomes (-1 + 64) % 64 = 63, and 64 becomes 0.
    crntPosition = ((play % count) + count) % count;  // the arrows go round
    StageBase* stage = sm->stageList[crntPosition].get();
    std::string name = stage ? stage->gameObject()->name() : "";
    std::string lang = endingsLanguage();
    // Capped at four because the clear takes one of the five outcomes. The found count uses the
    // same cap, so it cannot pass the total shown.
    int endings = std::min(sm->GetStageGameOverCount(crntPosition), kMaxOutcomes - 1);
    int found = sm->GetClearFlag(crntPosition) ? 1 : 0;
    for (int k = 0; k < endings; ++k) found += sm->GetGameOverFlag(crntPosition, k) ? 1 : 0;
    if (auto* t = titleText.get()) t->text = catalogue_.text("stage", lang, crntPosition + 1);
    // The clear counts as an outcome too: a cleared stage with two of its three endings seen shows
    // 3 of 4.
    if (auto* t = foundText.get()) t->text = catalogue_.text("found", lang, found, endings + 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        eng::GameObject* entry = entries[i].get();
        if (!entry) continue;
        int ending = static_cast<int>(i) - 1;  // row 0 is the clear
        // Row 0 has ending -1 and is always shown; with two endings, rows 0 to 2 show and later
        // rows are hidden, which clears leftovers from a longer card.
        bool shown = ending < endings;
        entry->setActive(shown);
        if (!shown) continue;
        bool seen = ending < 0 ? sm->GetClearFlag(crntPosition) : sm->GetGameOverFlag(crntPosition, ending);
        fillEntry(entry, name, ending, seen);
    }
    PanelBase::showPanel();
}

// Leaves a row in one of three states: found with a picture, found without one (star), or not
// found (silhouette). The picture is requested only for a found outcome.
void EndingsPanelCtrl::fillEntry(eng::GameObject* entry, const std::string& stageName, int ending, bool found) {
    std::shared_ptr<const eng::Picture> picture = found ? outcomePicture(world(), stageName, ending) : nullptr;
    if (eng::GameObject* p = entry->find("Frame/Picture")) {
        p->setActive(picture != nullptr);
        // Assigned even when null, so a reused row does not hold on to the previous card's
        // picture.
        if (auto* img = p->getComponent<eng::PictureImage>()) img->picture = picture;
    }
    if (eng::GameObject* s = entry->find("Frame/Silhouette")) s->setActive(!found);
    if (eng::GameObject* s = entry->find("Frame/Star")) s->setActive(found && !picture);
    if (eng::GameObject* n = entry->find("Name"))
        if (auto* t = n->getComponent<eng::Text>())
            t->text = found ? catalogue_.outcomeName(stageName, ending, endingsLanguage())
                            : catalogue_.text("missing", endingsLanguage());
}

}  // namespace th
