// Feeds arbitrary bytes to the game as its settings file, read from a path as the game reads it,
// then hands an accepted document to the services and the ads as the app does. A refusal must
// name the file; an accepted document is an object no deeper than the limit; nothing crashes,
// and the settings in force are well formed (a collector address, when set, is http or https).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_bridge.h"
#include "app/settings_file.h"
#include "engine/platform/http.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "game/services/ad_settings.h"
#include "game/services/service_settings.h"
#include "tests/fuzz/memory_file.h"

namespace {

void check(bool ok, const char* what, const std::string& detail = "") {
    if (ok) return;
    std::fprintf(stderr, "fuzz_settings_file: %s %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

int depthOf(const nlohmann::json& v) {
    // Iterative, so the check itself cannot overflow the stack.
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&v, 1}};
    while (!todo.empty()) {
        auto [j, d] = todo.back();
        todo.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, d);
        for (const auto& child : *j) todo.push_back({&child, d + 1});
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file("settings.json");
    check(file.ok() && file.write(data, size), "cannot fill the memory file");

    nlohmann::json doc;
    std::string error;
    if (!app::readSettingsFile(file.path(), doc, error)) {
        check(error.find(file.path()) != std::string::npos, "a refusal that does not name the file", error);
        return 0;
    }
    check(doc.is_object(), "accepted a document that is not an object");
    check(depthOf(doc) <= app::SettingsFile::kMaxDepth, "accepted a document deeper than the limit");

    eng::Platform platform;
    platform.logToStderr = false;
    eng::MemoryPrefStore prefs;
    eng::World world(platform, prefs);
    auto log = [&](const std::string& line) { platform.log(line); };
    th::readTextSetting(doc, "appId", platform.appId, log);
    th::readTextSetting(doc, "appVersion", platform.appVersion, log);
    app::makeGameBridge()->configure(world, doc);
    const th::ServiceSettings& s = th::serviceSettings();
    check(s.analyticsCollectorUrl.empty() || eng::isHttpAddress(s.analyticsCollectorUrl),
          "a collector address that is not http or https", s.analyticsCollectorUrl);
    check(s.httpTimeoutSeconds >= 0.1 && s.httpTimeoutSeconds <= 60, "a request time limit out of range");
    check(s.httpMaxBodyBytes >= 1024 && s.httpMaxBodyBytes <= 64 * 1024 * 1024, "a body limit out of range");
    th::resetServiceSettings();
    th::resetAdSettings();
    return 0;
}
