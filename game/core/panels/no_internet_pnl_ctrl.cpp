/*
 * Puts up an offline notice that its OK button takes down after a successful connection check, at
 * which point ads that have not loaded are requested.
 */
#include "game/core/panels/no_internet_pnl_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/stage_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(NoInternetPnlCtrl)
void NoInternetPnlCtrl::describe(eng::TypeBuilder<NoInternetPnlCtrl>& t) {
    t.field("okBtn", &NoInternetPnlCtrl::okBtn, "closes the notice once the device is online");
    t.method("showPnl", &NoInternetPnlCtrl::showPnl);
    t.method("hidePnl", &NoInternetPnlCtrl::hidePnl);
}

void NoInternetPnlCtrl::start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = okBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { pushOK(); });
}

void NoInternetPnlCtrl::pushOK() {
    // Still offline: the tap does nothing and the notice stays up.
    if (!MAXAdManager::CheckInternet()) return;
    hidePnl();
    if (auto* ads = MAXAdManager::Instance(); ads && !ads->LoadIsDone) ads->LoadAd();
}

void NoInternetPnlCtrl::showPnl() {
    // Binds okBtn even when the notice is shown before the engine has called start; bound_ turns a
    // later call into a no-op.
    start();
    gameObject()->setActive(true);
    if (auto* ads = MAXAdManager::Instance()) ads->HideRectangle();
    if (auto* sm = StageManager::Instance()) sm->gameOverFlag = true;
}

void NoInternetPnlCtrl::hidePnl() { gameObject()->setActive(false); }

}  // namespace th
