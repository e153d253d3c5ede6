/*
 * Saves the settings store, when there is one, before it asks the application to quit.
 */
#include "game/presentation/QuitGame.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace vantor::game {

void QuitGame() {
  Log::Info("quit from the menu");
  if (SettingsStore* store = SettingsStore::CurrentOrNull()) store->Save();
  Application::Quit();
}

}  // namespace vantor::game
