#pragma once
// The ad facade as far as the stage controller uses it; the ads themselves are filled in later.
#include "game/core/singleton_component.h"

namespace th {

class MAXAdManager : public SingletonComponent<MAXAdManager> {
    ENG_TYPE(MAXAdManager, SingletonComponent<MAXAdManager>)
public:
    void ShowBanner() {}
    void resetInsteTimer() {}
};

}  // namespace th
