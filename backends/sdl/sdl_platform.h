#pragma once
// The desktop machine as the game sees it: links open in the desktop's browser (xdg-open, started
// directly, never through a shell) and reachability follows the network interfaces.
#include <sys/types.h>

#include <vector>

#include "engine/platform/platform.h"

namespace sdlapp {

class SdlPlatform : public eng::Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    bool internetReachable() override;
    void launchURL(const std::string& url) override;

private:
    void reap();
    std::vector<pid_t> children_;
    double checkedAt_ = -1;
    bool reachable_ = false;
};

}  // namespace sdlapp
