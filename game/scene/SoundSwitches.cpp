/*
 * Creates four icon buttons from a small table and files each in the sound manager's matching
 * list, through which the manager can show or hide it.
 */
#include "game/scene/SoundSwitches.h"

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/director/MasterSoundManager.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {

void AddSoundSwitches(World& world, Transform& parent, MasterSoundManager& sound, Vec2 effects, Vec2 music) {
  struct Switch {
    const char* name;
    Icon icon;
    Vec2 position;
    std::vector<GameObject*>* list;
    std::function<void()> action;
  };
  // The two buttons of a pair share one position, so just one of them should show at a time. The
  // icon tells the present state, not what a press does: SoundOn sits on the button that turns
  // effects off.
  const Switch switches[] = {
      {"SoundOffButton", Icon::SoundOn, effects, &sound.disableEffectButtons, [&sound] { sound.DisableEffects(); }},
      {"SoundOnButton", Icon::SoundOff, effects, &sound.enableEffectButtons, [&sound] { sound.EnableEffects(); }},
      {"MusicOffButton", Icon::MusicOn, music, &sound.disableMusicButtons, [&sound] { sound.DisableMusic(); }},
      {"MusicOnButton", Icon::MusicOff, music, &sound.enableMusicButtons, [&sound] { sound.EnableMusic(); }},
  };
  for (const Switch& s : switches) {
    Button* b = ui::AddIconButton(world, parent, s.name, ui::kTopRight, s.position, 90, s.icon, ui::palette::kText,
                                  s.action);
    s.list->push_back(&b->gameObject());
  }
}

}  // namespace vantor::game
