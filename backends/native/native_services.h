#pragma once
// The native machine's storage and network for a platform: the SQLite preference store and the
// threaded HTTP client. Every native backend installs them; other targets bring their own.
#include "engine/platform/platform.h"

namespace native {

void installNativeServices(eng::Platform& platform);

}  // namespace native
