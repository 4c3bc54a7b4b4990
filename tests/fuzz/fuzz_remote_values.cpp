// Feeds arbitrary bytes to the remote configuration: as a stage-order text (the list must be the
// digit runs in order, or empty when one does not fit 32 bits), and as a whole reply handled by a
// live FirebaseManager (no crash; a reply that is not an object of texts changes nothing; the
// scheme stays a known one; an order in force names each stage at most once, all within 0..63).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "game/services/firebase_manager.h"
#include "game/services/remote_config_values.h"
#include "game/services/service_settings.h"
#include "tests/fuzz/memory_file.h"

namespace {

void check(bool ok, const char* what, const std::string& detail = "") {
    if (ok) return;
    std::fprintf(stderr, "fuzz_remote_values: %s %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

// The digit runs of `text`, or nullopt-like {false} when one does not fit 32 bits.
bool referenceOrder(const std::string& text, std::vector<int>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int64_t v = 0;
        bool fits = true;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (fits) v = v * 10 + (text[i] - '0');
            if (v > INT32_MAX) fits = false;
        }
        if (!fits) {
            out.clear();
            return false;
        }
        out.push_back(static_cast<int>(v));
    }
    return true;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    eng::Platform platform;
    platform.logToStderr = false;
    eng::MemoryPrefStore prefs;
    prefs.setString("NEW_USER", th::FirebaseManager::kDefaultAppVer);
    eng::World world(platform, prefs);
    world.scenes().setLoader(std::make_unique<eng::SceneLoader>("/nonexistent-content"));

    // The reply is read from a file that lives in memory only: nothing is left on disk.
    static fuzz::MemoryFile reply("remote_config.json");
    check(reply.ok() && reply.write(data, size), "cannot fill the memory file");
    th::configureServices(world, {{"remoteConfigUrl", reply.path()}});
    std::vector<eng::SceneError> errors;
    auto tpl = world.scenes().loader()->compileText(
        R"({"scene":"Fuzz","objects":[{"name":"Services","components":[{"type":"FirebaseManager"},{"type":"MAXAdManager"}]}]})",
        "fuzz.json", errors);
    check(tpl != nullptr, "the fixed scene does not compile");
    world.scenes().instantiate(*tpl);
    th::FirebaseManager* fb = th::FirebaseManager::Instance();
    check(fb != nullptr, "no FirebaseManager");

    // The stage-order parse against the reference.
    std::vector<int> expected;
    referenceOrder(text, expected);
    check(fb->stageOrderToList(text) == expected, "stage order differs from the digit runs", text);

    const std::vector<int> defaultOrder = fb->firebaseOrder;
    fb->ActivateLogging();
    for (int i = 0; i < 3; ++i) world.step(1.f / 60);

    std::string error;
    bool isReply = th::parseRemoteValues(text, error).has_value();
    check(fb->RemoteConfigIsReady() == isReply, "ready does not match whether the reply is an object of texts", text);
    if (!isReply) {
        check(fb->firebaseOrder == defaultOrder, "a failed fetch changed the order", text);
        check(fb->APP_VER == th::FirebaseManager::kDefaultAppVer, "a failed fetch changed the version", text);
    }
    int ex = static_cast<int>(fb->exType);
    check(ex >= 0 && ex < th::kExTypeCount, "unknown extra-stage scheme", text);
    if (fb->firebaseOrder != defaultOrder) {
        std::set<int> seen;
        for (int v : fb->firebaseOrder) {
            check(v >= 0 && v < th::FirebaseManager::kStageCount, "an order entry outside the stages", text);
            check(seen.insert(v).second, "an order entry repeated", text);
        }
    }
    th::resetServiceSettings();
    return 0;
}
