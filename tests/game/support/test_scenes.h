#pragma once
// Small scenes for the controller's tests, built as scene-file JSON.
#include <nlohmann/json.hpp>

#include <vector>

namespace th::test {

struct StageSpec {
    int rooms = 1;
    int initRoom = 0;
};

// "Manager" (StageManager, CameraManager, SpriteManager with item0..item120), "Stages" holding one
// StagePlaceholder per entry of `stages` (named S0, S1, ...; rooms room0.. side by side, each with a "boy"), and
// "UI" with the arrows LBtn/RBtn, a moveText prompt, `slots` item slots (UI/Bar/Slot<i>) and the
// dragged picture UI/Dragged.
nlohmann::json controllerScene(const std::vector<StageSpec>& stages, int slots = 3, float playSpeed = 1);

}  // namespace th::test
