/*
 * Passes banner requests on to the ad network, and does nothing there while no network instance
 * exists.
 */
#include "game/services/max_banner_manager.h"

#include "engine/scene/type_builder.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"

namespace th {

ENG_REGISTER(MAXBannerManager)
void MAXBannerManager::describe(eng::TypeBuilder<MAXBannerManager>&) {}

void MAXBannerManager::InitializeBannerAds() {
    bannerAdUnitId = adSettings().bannerAdUnitId;
    auto* net = StandInAdNetwork::instance();
    if (!net) return;
    // The banner is created before it is shown, and is visible from initialisation on until
    // HideBanner is called.
    net->createBanner(bannerAdUnitId);
    net->showBanner();
}

void MAXBannerManager::ShowBanner() {
    if (auto* net = StandInAdNetwork::instance()) net->showBanner();
}

void MAXBannerManager::HideBanner() {
    if (auto* net = StandInAdNetwork::instance()) net->hideBanner();
}

}  // namespace th
