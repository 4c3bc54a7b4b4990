#include "game/services/promotion/device_stand_ins.h"

#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace th {

namespace {
constexpr size_t kMaxInstalled = 1024;
}

bool setInstalledApps(eng::Platform& platform, std::vector<std::string> packages) {
    auto* apps = dynamic_cast<eng::StandInInstalledApps*>(&platform.installedApps());
    if (!apps) return false;
    apps->installed = std::move(packages);
    return true;
}

bool setVideoPlayback(eng::Platform& platform, const std::string& mode) {
    auto* video = dynamic_cast<eng::StandInVideoPlayback*>(&platform.videoPlayback());
    return video && video->setMode(mode);
}

void configureDeviceStandIns(eng::World& world, const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    eng::Platform& p = world.platform();
    if (auto it = settings.find("installedApps"); it != settings.end()) {
        std::vector<std::string> ids;
        // The list is taken whole or not at all: ["a.b", 3] fails at index 1 and the earlier list
        // stays. An empty array is valid and means that no app is installed.
        bool ok = it->is_array() && it->size() <= kMaxInstalled;
        for (size_t i = 0; ok && i < it->size(); ++i) {
            ok = (*it)[i].is_string();
            if (ok) ids.push_back((*it)[i].get<std::string>());
        }
        if (!ok) world.log("[Settings] \"installedApps\" must be a list of package names; it is ignored");
        else setInstalledApps(p, std::move(ids));
    }
    if (auto it = settings.find("videoPlayback"); it != settings.end())
        if (!it->is_string() || !setVideoPlayback(p, it->get<std::string>()))
            world.log("[Settings] \"videoPlayback\" must be \"download\", \"prepared\" or \"error\"; it is ignored");
}

}  // namespace th
