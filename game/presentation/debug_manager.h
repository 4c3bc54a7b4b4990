#pragma once
// Developers' speed toggle: normal or fivefold; writes the state to the text of "DebSpdText".
#include <string>

#include "engine/scene/component.h"

namespace th {

class DebugManager : public eng::Component {
    ENG_TYPE(DebugManager, eng::Component)
public:
    void PushDebBtn(const std::string& key);  // `key` is not used
};

}  // namespace th
