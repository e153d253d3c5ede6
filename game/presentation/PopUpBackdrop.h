#pragma once
// A closing pop-up's backdrop stops catching taps at once, not when its fade
// ends: the screen under it is live again as soon as the player has answered.
#include "engine/ui/Image.h"
#include "game/presentation/PopUpAnim.h"

namespace vantor::game {

inline void ReleaseBackdrop(PopUpAnim& popUp) {
  if (popUp.panel) popUp.panel->raycastTarget = false;
}

}  // namespace vantor::game
