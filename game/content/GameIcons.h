#pragma once
// The game's icons, drawn from engine/ui's shapes and registered with the
// icon rasteriser under their names on first use.
#include "engine/ui/Sprite.h"

namespace vantor::game {

enum class Icon {
  Coin, Gem, Lock, Crown, Pause, Play, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Gear,
  SoundOn, SoundOff, MusicOn, MusicOff, FullScreen, Dice, Count
};

// "coin", "arrow_left", "music_off", ...
const char* IconName(Icon icon);
// The icon's id with the shared rasteriser, registering it if it is not yet.
IconId GameIcon(Icon icon);
Sprite IconSprite(Icon icon);

}  // namespace vantor::game
