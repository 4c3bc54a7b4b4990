/*
 * Offers a video ad in a modal panel. start() decides whether the player qualifies, and offer()
 * then fetches the ad's description, prepares the player and opens the panel unless an error has
 * come in. ErrorFlag carries a playback error from the event handler to the waiting routine.
 * OpenedAdFlag is static and set by either button, so later instances in the same run make no new
 * offer.
 */
#include "game/services/promotion/my_movie_ad.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/time/scheduler.h"
#include "game/core/progress_keys.h"
#include "game/presentation/language.h"
#include "game/services/promotion/promotion_replies.h"
#include "game/services/promotion/promotion_request.h"

namespace th {

ENG_REGISTER(MyMovieAd)
void MyMovieAd::describe(eng::TypeBuilder<MyMovieAd>& t) {
    t.field("MyAdPageName", &MyMovieAd::MyAdPageName, "page name of the ad on the promotion server");
    t.field("ModalPanel", &MyMovieAd::ModalPanel, "the panel that holds the video");
    t.field("RawImg", &MyMovieAd::RawImg, "the element that shows the video");
    t.field("iosUrl", &MyMovieAd::iosUrl, "from the reply");
    t.field("androidUrl", &MyMovieAd::androidUrl, "from the reply: store page opened on a tap");
    t.field("ErrorFlag", &MyMovieAd::ErrorFlag, "the video failed");
    t.method("PushMyAppAd", &MyMovieAd::PushMyAppAd);
    t.method("PushCloseBtn", &MyMovieAd::PushCloseBtn);
}

void MyMovieAd::start() {
    eng::PrefStore& prefs = world().prefs();
    // Progress of the older runtime and of the current one both count the stages opened.
    int opened = std::max(prefs.getInt(kLegacyPlayOkStage, 0), prefs.getInt(kPlayOkStage, 0));
    if (OpenedAdFlag || opened <= 2) return;
    world().scheduler().start(this, offer());
}

eng::Routine MyMovieAd::offer() {
    bool ja = currentSystemLanguage() == SystemLanguage::Japanese;
    std::string url = promotionAddress("/myAppAd/" + MyAdPageName + (ja ? "?lang=ja" : ""));
    if (url.empty()) co_return;
    auto reply = promotionGet(*this, "movie_ad", url);
    // (a raw pointer: the awaited lambda must own nothing; `reply` keeps it alive)
    PromotionReply* pending = reply.get();
    co_await eng::WaitUntil{[pending] { return pending->done; }};
    const eng::HttpResponse& r = reply->response;
    if (!r.ok()) {
        world().log("[MyMovieAd] no video ad (" + (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + ")");
        co_return;
    }
    std::string error;
    auto ad = parseMovieAdReply(r.body, error);
    if (!ad) {
        world().log("[MyMovieAd] reply refused: " + error + "; no video ad");
        co_return;
    }
    iosUrl = ad->iosUrl;
    androidUrl = ad->androidUrl;
    // A false adKey is a valid answer meaning no video; the links above have been stored by then.
    if (!ad->adKey) co_return;
    VideoPlayer* player = RawImg.get();
    if (!player) {
        world().log("[MyMovieAd] RawImg has no video player; no video ad");
        co_return;
    }
    // Subscribed before Prepare(), which may report an error at once. An error before the panel
    // opens keeps it closed through ErrorFlag, and a later one closes it.
    player->errorReceived().subscribe(this, [this](const std::string&) {
        ErrorFlag = true;
        setPanel(false);
    });
    player->url = ad->movieUrl;
    player->Prepare();
    // One short wait, not a loop: it gives an early error time to arrive, and the panel then opens
    // even if preparation is still going on.
    if (!player->isPrepared()) co_await eng::WaitSeconds{0.1f};
    if (!ErrorFlag) setPanel(true);
}

void MyMovieAd::setPanel(bool shown) {
    eng::GameObject* panel = ModalPanel.get();
    // An unchanged state emits no event, so an error that arrives while the panel is hidden
    // reports nothing.
    if (!panel || panel->activeSelf() == shown) return;
    panel->setActive(shown);
    world().platform().emit({{"type", "panel"}, {"name", "MyMovieAd"}, {"shown", shown}});
}

void MyMovieAd::PushMyAppAd() {
    world().platform().openURL(androidUrl);
    setPanel(false);
    OpenedAdFlag = true;
}

void MyMovieAd::PushCloseBtn() {
    setPanel(false);
    OpenedAdFlag = true;
}

}  // namespace th
