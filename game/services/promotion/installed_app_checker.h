#pragma once
// Cross-promotion of the maker's other apps: the promotion server's prioritised list, the first
// app not installed on the device, its store link handed to the all-clear panel's button and, for
// players past the first stages, its picture in the modal panel.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/services/promotion/app_info.h"

namespace th {

class InstalledAppChecker : public eng::Component {
    ENG_TYPE(InstalledAppChecker, eng::Component)
public:
    eng::ObjRef ModalPanel;
    eng::Ref<eng::Image> rawImage;
    eng::Ref<eng::Text> appNameText;  // the chosen app's package name, under the picture
    std::vector<AppInfo> appInfos;
    int currentAppIndex = -1;

    void start() override;
    void PushMyAppAd();
    void PushCloseBtn();

private:
    eng::Routine OpenMyAppAdIfNotInstalled();
    eng::Routine showChosen(int index);
    void setPanel(bool shown);
};

}  // namespace th
