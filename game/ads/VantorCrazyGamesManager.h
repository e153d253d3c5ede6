#pragma once
// Hook point for a web game portal: a rewarded-ad hook, a mid-game ad hook and
// gameplay start and stop notices. No portal is wired in: a rewarded request is
// granted at once in test mode and refused otherwise; the others do nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace vantor::game {

class VantorCrazyGamesManager : public Component {
 public:
  static inline VantorCrazyGamesManager* instance = nullptr;  // the first one that started
  bool isTest = false;
  bool isRewaredAd = false;
  bool isInit = false;
  bool isDesktop = false;
  std::string UserName = "quimb";
  bool isUserAvailable = false;
  int midGameCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RewardedAd(const std::function<void()>& action, const std::string& rad);
  void MidGameAd() {}
  void GameplayStart() {}
  void GameplayStop() {}
};

}  // namespace vantor::game
