#pragma once
// Steps the graphics quality level by the measured frame rate: every few seconds
// of real time one level up when the game keeps its target rate, one down when it
// does not. Switched off, it leaves the level alone: the settings turn it off
// when the player picks a level and on for "Auto".
#include "engine/core/Component.h"

namespace vantor::game {

class QualityManager : public Component {
 public:
  int targetFPS = 50;
  float checkInterval = 5.0f;
  float timer = 0.0f;
  int frameCount = 0;
  float averageFPS = 0.0f;
  int currentQualityLevel = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace vantor::game
