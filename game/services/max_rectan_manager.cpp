/*
 * Creates the rectangle ad once and afterwards only switches its visibility, so
 * InitializeMRecAds() has to run before ShowRectangle(). Each method looks the network up again
 * and skips the ad calls when there is none.
 */
#include "game/services/max_rectan_manager.h"

#include "engine/scene/type_builder.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"

namespace th {

ENG_REGISTER(MAXRectanManager)
void MAXRectanManager::describe(eng::TypeBuilder<MAXRectanManager>&) {}

void MAXRectanManager::InitializeMRecAds() {
    mrecAdUnitId = adSettings().mrecAdUnitId;
    auto* net = StandInAdNetwork::instance();
    if (!net) return;
    net->createMRec(mrecAdUnitId);
    net->hideMRec();
}

void MAXRectanManager::ShowRectangle() {
    if (auto* net = StandInAdNetwork::instance()) net->showMRec();
}

void MAXRectanManager::HideRectangle() {
    if (auto* net = StandInAdNetwork::instance()) net->hideMRec();
}

}  // namespace th
