/*
 * Maps the garage's ad kinds onto the ad manager's own and passes the request on with its reward
 * wrapped by RunOnce. Without an ad manager the request fails and the reward is dropped.
 */
#include "game/economy/RewardedAds.h"

#include <memory>

#include "game/ads/VantorAdmobManager.h"

namespace vantor::game {
namespace {
VantorAdmobManager::RewardedAdType TypeOf(RewardedAdKind kind) {
  switch (kind) {
    case RewardedAdKind::FreeSpin: return VantorAdmobManager::RewardedAdType::FreeSpin;
    case RewardedAdKind::Cash: return VantorAdmobManager::RewardedAdType::Cash;
    case RewardedAdKind::Gem: return VantorAdmobManager::RewardedAdType::Gem;
  }
  return VantorAdmobManager::RewardedAdType::FreeSpin;
}
}  // namespace

std::function<void()> RunOnce(std::function<void()> action) {
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  return [pending] {
    if (!*pending) return;
    // The action is moved out and cleared before it runs, so a call made from inside it finds
    // nothing pending.
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

bool ShowRewardedAd(RewardedAdKind kind, std::function<void()> onPaid) {
  VantorAdmobManager* ads = VantorAdmobManager::Instance;
  return ads && ads->ShowRewardedAd(TypeOf(kind), RunOnce(std::move(onPaid)));
}

}  // namespace vantor::game
