#include "game/presentation/QualityManager.h"

#include <string>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

namespace vantor::game {

void QualityManager::Awake() {
  Automation::RegisterField("QualityManager", "currentQualityLevel", this,
                            [this] { return std::to_string(currentQualityLevel); });
  Automation::RegisterField("QualityManager", "averageFPS", this, [this] { return Automation::FormatFloat(averageFPS); });
  Automation::RegisterField("QualityManager", "stepping", this, [this] { return Automation::FormatBool(enabled()); });
}

// Switched on again: a fresh measuring window, from the level in force.
void QualityManager::OnEnable() {
  timer = 0.0f;
  frameCount = 0;
  currentQualityLevel = QualitySettings::GetQualityLevel();
}

void QualityManager::Update() {
  // Without drawing (headless) the frame rate says nothing about the picture's cost.
  if (!RenderSystem::Of(world()).device()) return;
  ++frameCount;
  timer += Time::unscaledDeltaTime;  // ad pauses stop the game clock, not this one
  if (timer <= checkInterval) return;
  averageFPS = static_cast<float>(frameCount) / timer;
  currentQualityLevel = QualitySettings::GetQualityLevel();  // a reset may have set another
  const int highest = static_cast<int>(QualitySettings::levels().size()) - 1;
  bool changed = false;
  if (averageFPS >= static_cast<float>(targetFPS) && currentQualityLevel < highest) {
    QualitySettings::IncreaseLevel(true);
    changed = true;
  } else if (averageFPS <= static_cast<float>(targetFPS) && currentQualityLevel > 0) {
    QualitySettings::DecreaseLevel(true);
    changed = true;
  }
  if (changed) {
    currentQualityLevel = QualitySettings::GetQualityLevel();
    Log::Info("currentQualityLevel" + std::to_string(currentQualityLevel));
  }
  timer = 0.0f;
  frameCount = 0;
}

}  // namespace vantor::game
