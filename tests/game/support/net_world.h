#pragma once
// A game world that talks to real loopback servers: the threaded HTTP client and the service
// settings given, restored to the defaults afterwards.
#include <nlohmann/json.hpp>

#include <string>

#include "tests/game/support/game_world.h"

namespace th::test {

class NetWorld {
public:
    explicit NetWorld(const nlohmann::json& settings, Stages stages = Stages::Placeholders);
    ~NetWorld();
    GameWorld g;
    // Every {"type":"analytics"} event shown to the driver so far.
    std::vector<nlohmann::json> analytics;
    // True once the remote configuration fetch has answered (the first log line of its handler).
    bool fetchEnded() const;
    // Steps until the fetch has answered (at most `maxSeconds` of real time).
    bool waitForFetch(double maxSeconds = 15, double* longestStepMs = nullptr);
};

}  // namespace th::test
