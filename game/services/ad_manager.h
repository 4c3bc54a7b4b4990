#pragma once
// The hint service: the catalogue of every stage's hints (read once per run, seen marks kept for
// the run only), the text lookup in the system language, the hint panel of the main scene, the
// dummy video panel and the store page link. Survives scene loads.
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/core/singleton_component.h"
#include "game/services/hint_data.h"

namespace th {

class HintPanelCtrl;

class AdManager : public SingletonComponent<AdManager> {
    ENG_TYPE(AdManager, SingletonComponent<AdManager>)
public:
    std::string storeURL;
    eng::Ref<HintPanelCtrl> hintPanel;
    eng::ObjRef dummyVideoAd;
    eng::Ref<eng::Button> dummyRewardBtn;
    bool bannerIsRequested = false, rectangleIsRequested = false;
    std::vector<HintData> hintList;

    void Init() override;
    void start() override;

    // Seen marks of the hints of the stage at play position `stageID`, in hint order.
    std::vector<bool> GetHintList(int stageID) const;
    // The text of hint `hintID` of the stage at play position `stageID`; marks it seen.
    std::string GetHintString(int stageID, int hintID);
    void ShowHintPanel(int hintID);
    void JumpToStoreURL();
    // Kept entry points; the video is played by the ad facade.
    void ShowVideoAdAndHint(int, int) {}
    void ShowRewardedAd() {}
    void ShowHintPanelAfterAd() {}
    void checkBannerRequest() {}

    // The scene position of play position `stageID` under the remote order, when one is in force.
    static int toScenePosition(int stageID);

private:
    void buildCatalogue();
    void OnSceneLoaded(const std::string& scene);
    void findSceneObjects();
};

}  // namespace th
