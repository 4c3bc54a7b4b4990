#pragma once
// The banner ad unit: created at the bottom centre and shown when the ads start.
#include "engine/scene/component.h"

namespace th {

class MAXBannerManager : public eng::Component {
    ENG_TYPE(MAXBannerManager, eng::Component)
public:
    std::string bannerAdUnitId;  // from the settings; never logged

    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
};

}  // namespace th
