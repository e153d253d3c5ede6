/*
 * Pays out the offer by passing kReward to EarnGems on MasterManager.
 */
#include "game/economy/GemPopUpController.h"

#include "game/director/MasterManager.h"

namespace vantor::game {

void GemPopUpController::Pay() { MasterManager::Instance->EarnGems(kReward); }

}  // namespace vantor::game
