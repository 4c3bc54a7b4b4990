#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(MAXAdManager)
void MAXAdManager::describe(eng::TypeBuilder<MAXAdManager>& t) {
    t.method("ShowBanner", &MAXAdManager::ShowBanner);
    t.method("resetInsteTimer", &MAXAdManager::resetInsteTimer);
}

}  // namespace th
