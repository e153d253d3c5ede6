#pragma once
// The whole authored scene in a headless world, opened on the garage, for the
// tests of the shop, the spin wheel and the currency offers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

struct GarageFixture {
  testing::TestWorld tw{1.0f / 60.0f};
  // Money and gems the store starts with (a returning player).
  GarageFixture(int money, int gems, const std::function<void(SettingsStore&)>& more = {}) {
    tw.store().SetInt("PLAYER_MONEY", money);
    tw.store().SetInt("PLAYER_GEM", gems);
    if (more) more(tw.store());
    BuildGameScene(tw.world());
    tw.StepFrames(2);
    director().customizePlayerPanel->SetActive(true);
    director().welcomePanel->SetActive(false);
  }
  MasterManager& director() { return *MasterManager::Instance; }
  MasterPlayerManager& profile() { return *MasterPlayerManager::Instance; }
  SettingsStore& store() { return tw.store(); }
  GameObject& Object(const std::string& path) {
    GameObject* o = tw.world().Find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) ADD_FAILURE() << "no component on " << path;
    return *c;
  }
  bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
  std::string Label(const std::string& path) { return Get<Text>(path).text; }
  Button& ButtonAt(const std::string& path) { return Get<Button>(path); }
};

}  // namespace vantor::game
