#pragma once
// The phone's browser as the game sees it: language and reachability from the navigator, links
// opened in a new tab, the log on the console, and the browser's storage and fetch as the store
// and the network.
#include "engine/platform/platform.h"

namespace web {

class WebPlatform : public eng::Platform {
public:
    WebPlatform();
    bool internetReachable() override;
    void launchURL(const std::string& url) override;
};

// The navigator's first language as a tag the game knows ("ja", "zh-Hant", "en", ...).
std::string browserLanguage();

}  // namespace web
