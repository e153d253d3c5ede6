#pragma once
// The whole authored scene opened on the garage of a returning player, for the
// tests of the shop, the spin wheel and the currency offers.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {

struct GarageFixture : GameFixture {
  // Money and gems the store starts with.
  GarageFixture(int money, int gems)
      : GameFixture([money, gems](SettingsStore& store) {
          store.SetInt("PLAYER_MONEY", money);
          store.SetInt("PLAYER_GEM", gems);
        }) {
    tw.StepFrames(2);
    director().customizePlayerPanel->SetActive(true);
    director().welcomePanel->SetActive(false);
  }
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
  bool Active(const std::string& path) { return GameFixture::Active(path.c_str()); }
  std::string Label(const std::string& path) { return GameFixture::Label(path.c_str()); }
  Button& ButtonAt(const std::string& path) { return Get<Button>(path); }
};

}  // namespace vantor::game
