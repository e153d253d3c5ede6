#pragma once
// The garage's one door to rewarded advertisements (free spin, cash and gem
// offers). The reward action runs at most once per request, however often the
// ad reports its reward.
#include <functional>

namespace vantor::game {

enum class RewardedAdKind { FreeSpin, Cash, Gem };

// False when no ad of this kind can be shown now (the ad manager then tells the
// player so); onPaid never runs then.
bool ShowRewardedAd(RewardedAdKind kind, std::function<void()> onPaid);

// Wraps an action so that only its first call runs it.
std::function<void()> RunOnce(std::function<void()> action);

}  // namespace vantor::game
