#include "game/economy/RewardedAds.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace vantor::game {
namespace {
const char* KindName(RewardedAdKind kind) {
  switch (kind) {
    case RewardedAdKind::FreeSpin: return "FreeSpin";
    case RewardedAdKind::Cash: return "Cash";
    case RewardedAdKind::Gem: return "Gem";
  }
  return "";
}
}  // namespace

std::function<void()> RunOnce(std::function<void()> action) {
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  return [pending] {
    if (!*pending) return;
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

Routine ShowNoAdLine(Text* label) {
  label->text = "No ad available";
  label->gameObject().SetActive(true);
  co_await RealSeconds(2.0f);
  label->gameObject().SetActive(false);
}

// No ad service is wired into the game yet, so no rewarded ad is ever ready.
bool ShowRewardedAd(RewardedAdKind kind, std::function<void()> onPaid) {
  (void)onPaid;
  Log::Info(std::string("Rewarded Ad ") + KindName(kind) + " is Null.");
  return false;
}

}  // namespace vantor::game
