#pragma once
// "You got an item" panel. Closing it also carries out a merge a stage asked for: everything held
// is replaced by the merged item, which the panel then shows.
#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/live_ref.h"

namespace th {

class GetItemPanelCtrl : public eng::Component, public Tracked {
    ENG_TYPE(GetItemPanelCtrl, eng::Component)
public:
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Image> itemImg;
    bool nextRengaTuto = false;
    bool isMergeAirGun = false;
    bool isMergeWaterGun = false;
    bool isMergeWaterGunMilk = false;
    eng::Ref<eng::Animator> RengaTuto;

    // The one panel; the scene's own when it has not been shown yet (stages set flags through it).
    static GetItemPanelCtrl* instance();

    void awake() override;
    void start() override;
    void showPanel(int itemID);
    void hidePanel();

private:
    void mergeInto(int itemID);
    static inline LiveRef<GetItemPanelCtrl> instance_;
};

}  // namespace th
