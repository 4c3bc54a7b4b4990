#pragma once
// The answers of the device stand-ins (installed apps, video playback), from the settings
// ("installedApps": [package names], "videoPlayback": "download" | "prepared" | "error") or the
// driver. A platform with real answers keeps them: only the stand-ins are set.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eng {
class Platform;
class World;
}

namespace th {

void configureDeviceStandIns(eng::World& world, const nlohmann::json& settings);
// False when the platform's answer is not the stand-in's.
bool setInstalledApps(eng::Platform& platform, std::vector<std::string> packages);
bool setVideoPlayback(eng::Platform& platform, const std::string& mode);

}  // namespace th
