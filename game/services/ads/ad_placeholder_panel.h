#pragma once
// A full-screen stand-in for an interstitial or a rewarded video: a labelled placeholder that
// counts down and a close button. The countdown's end is reported (for a rewarded video that is
// the moment the reward is earned); closing reports the close, early or not.
#include <functional>

#include "engine/time/scheduler.h"
#include "engine/ui/widgets.h"

namespace th {

class AdPlaceholderPanel : public eng::Component {
    ENG_TYPE(AdPlaceholderPanel, eng::Component)
public:
    eng::Ref<eng::Text> countdownText;
    eng::Ref<eng::Button> closeBtn;

    void start() override;
    // Shows the panel and counts `seconds` down.
    void play(double seconds, std::function<void()> onCountdownEnd, std::function<void()> onClose);
    void close();
    bool isPlaying() const { return gameObject()->activeSelf(); }
    bool countdownDone() const { return done_; }

private:
    eng::Routine countdown(double seconds);
    void setCountdown(const std::string& s);
    std::function<void()> onEnd_, onClose_;
    eng::Scheduler::Id routine_ = 0;
    bool done_ = false;
    bool bound_ = false;
};

}  // namespace th
