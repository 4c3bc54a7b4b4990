#pragma once
// "No internet" notice shown by the ad facade. OK closes it only once the device is online again,
// and then starts the ads if they never started.
#include "engine/ui/widgets.h"

namespace th {

class NoInternetPnlCtrl : public eng::Component {
    ENG_TYPE(NoInternetPnlCtrl, eng::Component)
public:
    eng::Ref<eng::Button> okBtn;

    void start() override;
    void showPnl();
    void hidePnl();
    bool isShown() const { return gameObject()->activeSelf(); }

private:
    void pushOK();
    bool bound_ = false;
};

}  // namespace th
