#include "game/services/ad_manager.h"

namespace th {

ENG_REGISTER(AdManager)
void AdManager::describe(eng::TypeBuilder<AdManager>&) {}

std::vector<bool> AdManager::GetHintList(int) const { return {}; }

void AdManager::ShowVideoAdAndHint(int, int) {}

}  // namespace th
