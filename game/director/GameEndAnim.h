#pragma once
// The end panel's entrance: two elements slide in, the background grows, the
// three headline words grow one after another while the wallet chips slide to
// the upper left and the settings button grows.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class RectTransform;
class Transform;
}  // namespace vantor

namespace vantor::game {

class GameEndAnim : public Component {
 public:
  // Scene.
  RectTransform* bg = nullptr;
  RectTransform* bg1 = nullptr;
  RectTransform* bg2 = nullptr;
  RectTransform* playerText = nullptr;
  RectTransform* isText = nullptr;
  RectTransform* deadText = nullptr;
  RectTransform* leftUpMoneyBg = nullptr;
  RectTransform* leftUpGemBg = nullptr;
  Transform* settingsButton = nullptr;
  float uiDuration = 0.25f;

  void Awake() override;
  void OnEnable() override;
  // Every animated element back to where the entrance starts.
  void ResetAt();
  // The results card comes to rest `drop` below its usual place (the panel held
  // upright); one already resting there moves with it.
  void SetResultsDrop(float drop);

 private:
  Routine StartAnim();
  Routine TextAnim(RectTransform* rect, float duration, std::function<void()> onComplate);
  void RecordStarts();

  static constexpr Vec2 kResultsRest{0, -189};
  Vec2 bg1Target = kResultsRest;
  Vec2 bg1Start{0.0f};
  Vec2 bg2Target{0, 9};
  Vec2 bg2Start{0.0f};
  Vec2 leftUpMoneyBgTarget{142, -41};
  Vec2 leftUpMoneyBgStart{0.0f};
  Vec2 leftUpGemBgTarget{121, -158};
  Vec2 leftUpGemBgStart{0.0f};
};

}  // namespace vantor::game
