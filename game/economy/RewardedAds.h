#pragma once
// The garage's one door to rewarded advertisements (free spin, cash and gem
// offers). The reward action runs at most once per request, however often the
// ad reports its reward.
#include <functional>

#include "engine/core/Routine.h"

namespace vantor {
class Text;
}

namespace vantor::game {

enum class RewardedAdKind { FreeSpin, Cash, Gem };

// False when no ad of this kind can be shown now; onPaid then never runs.
bool ShowRewardedAd(RewardedAdKind kind, std::function<void()> onPaid);

// Shows "No ad available" on the label for two seconds of real time.
Routine ShowNoAdLine(Text* label);

// Wraps an action so that only its first call runs it.
std::function<void()> RunOnce(std::function<void()> action);

}  // namespace vantor::game
