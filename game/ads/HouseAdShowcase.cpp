/*
 * Puts one car model at a time before a camera and turns it slowly. Show picks the model and
 * resets the turn; LateUpdate then spins it and fits the camera's rect to the card frame. Both go
 * by shown_, which is null when no model matched.
 */
#include "game/ads/HouseAdShowcase.h"

#include "engine/app/Automation.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {

void HouseAdShowcase::Start() {
  Automation::RegisterField("HouseAdShowcase", "shownCar", this,
                            [this] { return shown_ ? shown_->carName : std::string("none"); });
}

void HouseAdShowcase::Show(const VantorCar* car, const Color& paint) {
  shown_ = nullptr;
  for (Model& m : models) {
    // A null car matches no entry, so Hide switches off every model and the camera through this
    // same loop.
    const bool offered = car && m.car == car;
    m.object->SetActive(offered);
    if (!offered) continue;
    if (m.paint) m.paint->SetColor(paint);
    shown_ = car;
  }
  yaw_ = 0.0f;
  if (Camera* c = camera.get()) c->gameObject().SetActive(shown_ != nullptr);
}

void HouseAdShowcase::Hide() { Show(nullptr, Color(1, 1, 1, 1)); }

void HouseAdShowcase::LateUpdate() {
  Camera* c = camera.get();
  if (!shown_ || !c || !frame || Screen::width <= 0 || Screen::height <= 0) return;
  // The card runs on real time: an ad shows while the game is paused.
  yaw_ = std::fmod(yaw_ + turnSpeed * Time::unscaledDeltaTime, 360.0f);
  // One real second after Show at the default speed, yaw_ is 24 and the heading 234 degrees.
  for (Model& m : models)
    if (m.car == shown_) m.object->transform().SetLocalRotation(math::Euler(0, 210.0f + yaw_, 0));
  c->rect = frame->ScreenFraction();
}

}  // namespace vantor::game
