#pragma once
// The hint service as far as the stage controller uses it; the hint catalogue is filled in later
// (until then every stage has no hints).
#include <vector>

#include "game/core/singleton_component.h"

namespace th {

class AdManager : public SingletonComponent<AdManager> {
    ENG_TYPE(AdManager, SingletonComponent<AdManager>)
public:
    // Seen marks of the hints of the stage at play position `stageID`, in hint order.
    std::vector<bool> GetHintList(int stageID) const;
    void ShowVideoAdAndHint(int stage, int hint);
};

}  // namespace th
