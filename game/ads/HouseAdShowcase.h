#pragma once
// The advertised car itself on the house-ad card: one model of each catalogue car,
// kept out of the arena, turning slowly in front of a camera drawn over the card
// into the card's picture frame. Only the offered car's model shows, in the offer's paint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Camera;
class Material;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class VantorCar;

class HouseAdShowcase : public Component {
 public:
  struct Model {
    const VantorCar* car = nullptr;
    GameObject* object = nullptr;
    Material* paint = nullptr;  // the body's own material, painted per offer
  };

  // Scene.
  Ref<Camera> camera;
  RectTransform* frame = nullptr;  // the card's picture frame the camera draws into
  std::vector<Model> models;
  float turnSpeed = 24.0f;  // degrees a real second

  void Show(const VantorCar* car, const Color& paint);
  void Hide();
  const VantorCar* shownCar() const { return shown_; }

  void Start() override;
  void LateUpdate() override;

 private:
  const VantorCar* shown_ = nullptr;
  float yaw_ = 0.0f;
};

}  // namespace vantor::game
