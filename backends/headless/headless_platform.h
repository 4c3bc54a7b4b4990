#pragma once
// The headless platform: no window, sounds and links reported as driver events, the network as
// the settings and options allow.
#include "backends/native/native_services.h"
#include "engine/platform/platform.h"

namespace headless {

class HeadlessPlatform : public eng::Platform {
public:
    HeadlessPlatform() {
        logToStderr = true;
        native::installNativeServices(*this);
    }
};

}  // namespace headless
