#pragma once
// The ad-network switch of the promotion server: one request when the component starts; a reply
// that is an object with a boolean "NoAdmobFlag" sets the switch for the rest of the run, anything
// else leaves it off. Screens that pick a banner object on Japanese devices read it.
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace th {

class CheckAdmobFlagManager : public eng::Component {
    ENG_TYPE(CheckAdmobFlagManager, eng::Component)
public:
    static inline bool NoAdmobFlag = false;
    // The request of this run has been answered (or could not be sent).
    static inline bool Answered = false;
    static constexpr const char* kPath = "/myAppAd/zibEscapeAdmobFlagCheck";

    void start() override;
    // Starts over (tests, and a new run of the app in the same process).
    static void resetRun();

private:
    eng::Routine check();
};

}  // namespace th
