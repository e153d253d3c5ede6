#pragma once
// Graphics quality levels, lowest first. Each level sets the shadow map size
// (0: no shadows) and the number of shadow filter taps.
#include <span>
#include <string>

namespace vantor {

struct QualityLevel {
  const char* name;
  int shadowResolution;
  int shadowTaps;  // 1 or 4
  float particleBudget;  // fraction of each emitter's particle limit
};

class QualitySettings {
 public:
  static std::span<const QualityLevel> levels();
  static int GetQualityLevel() { return level_; }
  // Clamped to the defined levels. Expensive changes (shadow maps) apply at the
  // next frame either way; the flag is kept for callers that pass it.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static void IncreaseLevel(bool applyExpensiveChanges = true) { SetQualityLevel(level_ + 1, applyExpensiveChanges); }
  static void DecreaseLevel(bool applyExpensiveChanges = true) { SetQualityLevel(level_ - 1, applyExpensiveChanges); }
  static const QualityLevel& current();
  static void Reset();

 private:
  static int level_;
};

}  // namespace vantor
