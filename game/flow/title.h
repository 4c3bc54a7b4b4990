#pragma once
// The title screen: the completion rate in the player's language, the start button that loads the
// main scene in the background, and the developers' buttons (present only with the debug tools).
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"

namespace eng {
struct AsyncLoad;
}

namespace th {

class Title : public eng::Component {
    ENG_TYPE(Title, eng::Component)
public:
    static constexpr int STAGE_COUNT = 64;
    static constexpr float kLoadingShowWait = 0.07f;
    static constexpr float kActivationHold = 0.2f;

    eng::ObjRef StartBtn;
    eng::Ref<eng::Text> CompRateText;
    eng::ObjRef LoadingPanel;
    // The two banner objects a Japanese device picks between by the promotion server's switch.
    eng::ObjRef admobBanner, noAdmobBanner;

    void start() override;
    void update() override;

    void PushStartButton();
    // The rate format for the system language, with {0} where the rate goes.
    static std::string GetCompString();
    int GetCompleteRate();
    void DebugBtn(int key);

    // Whether the start button has been pressed (the main scene is on its way).
    bool isLoadingMain() const { return loading_; }

private:
    eng::Routine loadMain();
    void pickBanner();
    bool flagSeen_ = false;
    bool loading_ = false;
    std::shared_ptr<eng::AsyncLoad> load_;
};

// The format with "{0}" replaced by the number.
std::string fillRate(const std::string& format, int rate);

}  // namespace th
