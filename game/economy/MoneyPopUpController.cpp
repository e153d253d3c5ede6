/*
 * Credits the offer's fixed reward as coins through the shared MasterManager.
 */
#include "game/economy/MoneyPopUpController.h"

#include "game/director/MasterManager.h"

namespace vantor::game {

void MoneyPopUpController::Pay() { MasterManager::Instance->EarnCoins(kReward); }

}  // namespace vantor::game
