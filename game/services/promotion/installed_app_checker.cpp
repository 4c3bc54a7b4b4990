/*
 * Picks one app to promote in two routines. The first fetches the app list, compares it with the
 * installed packages and starts the second for the first entry not found among them. The second
 * passes on the store link and, if enough stages are open, downloads the picture before it opens
 * the panel. Both button methods close the panel; currentAppIndex links the choice to the link
 * that a tap opens.
 */
#include "game/services/promotion/installed_app_checker.h"

#include <set>

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/time/scheduler.h"
#include "game/core/progress_keys.h"
#include "game/presentation/language.h"
#include "game/services/ad_manager.h"
#include "game/services/promotion/promotion_replies.h"
#include "game/services/promotion/promotion_request.h"

namespace th {

ENG_REGISTER(InstalledAppChecker)
void InstalledAppChecker::describe(eng::TypeBuilder<InstalledAppChecker>& t) {
    t.field("ModalPanel", &InstalledAppChecker::ModalPanel, "the panel that shows the app's picture");
    t.field("rawImage", &InstalledAppChecker::rawImage, "shows the app's picture");
    t.field("appNameText", &InstalledAppChecker::appNameText, "the chosen app's package name");
    t.field("currentAppIndex", &InstalledAppChecker::currentAppIndex, "entry of appInfos chosen; -1 none");
    t.method("PushMyAppAd", &InstalledAppChecker::PushMyAppAd);
    t.method("PushCloseBtn", &InstalledAppChecker::PushCloseBtn);
}

void InstalledAppChecker::start() {
    world().log("InstalledAppChecker Start");
    world().scheduler().start(this, OpenMyAppAdIfNotInstalled());
}

eng::Routine InstalledAppChecker::OpenMyAppAdIfNotInstalled() {
    world().log("OpenMyAppAdIfNotInstalled called.");
    eng::Platform& platform = world().platform();
    std::string query = currentSystemLanguage() == SystemLanguage::Japanese ? "?lang=ja&id=" : "?id=";
    // The id and version are joined without a separator: id "a.b" with version "1.2" ends the
    // query in "id=a.b1.2".
    std::string url = promotionAddress("/myAppAd/installedAppCheckerAd" + query + platform.appId + platform.appVersion);
    if (url.empty()) co_return;
    auto reply = promotionGet(*this, "app_list", url);
    // (a raw pointer: the awaited lambda must own nothing; `reply` keeps it alive)
    PromotionReply* pending = reply.get();
    co_await eng::WaitUntil{[pending] { return pending->done; }};
    const eng::HttpResponse& r = reply->response;
    if (!r.ok()) {
        world().log("[InstalledAppChecker] the app list could not be read (" +
                    (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + ")");
        co_return;
    }
    world().log("Download JSON done.");
    world().log(r.body.substr(0, 2000));
    std::string error;
    auto list = parseAppListReply(r.body, error);
    if (!list) {
        world().log("[InstalledAppChecker] reply refused: " + error + "; nothing is chosen");
        co_return;
    }
    world().log("JSON Parse done.");
    world().log("listNum:" + std::to_string(list->apps.size()));
    // Entries may already be present from an earlier start, so the search below begins at the
    // first one added by this reply.
    size_t first = appInfos.size();
    for (auto& a : list->apps) appInfos.push_back(a);
    std::string order = "appInfos(order by priority)\n";
    for (auto& a : appInfos) order += a.bundleId + "\n";
    world().log(order);

    std::vector<std::string> names;
    std::string readError;
    // A failed read does not stop the choice. If names is empty after it, no app counts as
    // installed and the first new entry is chosen.
    if (!platform.installedApps().list(names, readError)) world().log(readError);
    std::set<std::string> installed(names.begin(), names.end());
    for (size_t i = first; i < appInfos.size(); ++i) {
        if (installed.count(appInfos[i].bundleId)) {
            world().log(appInfos[i].bundleId + " is installed!");
            continue;
        }
        // Only one app is offered, hence the break. If every new entry is installed, the loop ends
        // without a choice and currentAppIndex is unchanged.
        world().scheduler().start(this, showChosen(static_cast<int>(i)));
        break;
    }
}

eng::Routine InstalledAppChecker::showChosen(int index) {
    currentAppIndex = index;
    // Copied rather than referenced: appInfos can grow while this routine is suspended, and a
    // reallocation would leave a reference dangling.
    const AppInfo app = appInfos[static_cast<size_t>(index)];
    world().log(app.bundleId + " is not installed.");
    // Done before the stage test, so the link is handed over even when the panel will not be
    // shown.
    if (AdManager* ad = AdManager::Instance()) ad->storeURL = app.androidUrl;
    // A stored value of 2 is the first that goes on to the picture; a missing key reads as 0 and
    // stops here.
    if (world().prefs().getInt(kPlayOkStage, 0) <= 1) co_return;
    auto reply = promotionGet(*this, "app_picture", app.imgUrl, kMaxPictureBytes);
    // (a raw pointer: the awaited lambda must own nothing; `reply` keeps it alive)
    PromotionReply* pending = reply.get();
    co_await eng::WaitUntil{[pending] { return pending->done; }};
    const eng::HttpResponse& r = reply->response;
    std::string error;
    if (!r.ok()) {
        world().log("[InstalledAppChecker] the picture could not be read (" +
                    (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + "); the panel stays hidden");
        co_return;
    }
    // A successful status does not prove that the body is an image, so its leading bytes are
    // checked before the panel opens.
    if (!looksLikePicture(r.body, error)) {
        world().log("[InstalledAppChecker] the picture is refused: " + error + "; the panel stays hidden");
        co_return;
    }
    setPanel(true);
    // The image receives the file's encoded bytes, held in shared storage of its own because the
    // reply goes away with this routine.
    if (eng::Image* img = rawImage.get()) img->picture = std::make_shared<const std::string>(r.body);
    if (eng::Text* t = appNameText.get()) t->text = app.bundleId;
}

void InstalledAppChecker::setPanel(bool shown) {
    eng::GameObject* panel = ModalPanel.get();
    // Returning when the state already matches keeps the "panel" event to real changes, so closing
    // twice reports once.
    if (!panel || panel->activeSelf() == shown) return;
    panel->setActive(shown);
    world().platform().emit({{"type", "panel"}, {"name", "InstalledAppChecker"}, {"shown", shown}});
}

void InstalledAppChecker::PushMyAppAd() {
    // -1 must not reach the cast below, where it would become a huge index.
    if (currentAppIndex == -1) return;
    world().platform().openURL(appInfos[static_cast<size_t>(currentAppIndex)].androidUrl);
    setPanel(false);
}

void InstalledAppChecker::PushCloseBtn() { setPanel(false); }

}  // namespace th
