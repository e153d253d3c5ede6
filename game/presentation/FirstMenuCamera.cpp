#include "game/presentation/FirstMenuCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MaskCanvas.h"

namespace vantor::game {

void FirstMenuCamera::Start() { StartRoutine(Intro()); }

Routine FirstMenuCamera::Grow(RectTransform* rect) {
  const Vec3 start = rect->transform().localScale();
  float t = 0.0f;
  while (t < uiDuration) {
    t += Time::deltaTime;
    rect->transform().SetLocalScale(start + (Vec3(1.0f) - start) * math::SmoothStep01(t / uiDuration));
    co_await NextFrame();
  }
  rect->transform().SetLocalScale(Vec3(1.0f));
}

Routine FirstMenuCamera::Intro() {
  co_await Grow(logo);
  co_await Grow(taptoplay);
  tapButton->interactable = true;
  float t = 0.0f;
  while (tapAnim) {
    t += Time::deltaTime;
    float pulse = 0.5f - 0.5f * std::cos(t * math::kPi * 1.6f);
    taptoplay->transform().SetLocalScale(Vec3(1.0f + 0.25f * pulse));
    co_await NextFrame();
  }
  tapButton->interactable = false;
  MaskCanvas::Instance->Close(1.0f, 0.0f, [this] { Finish(); });
}

void FirstMenuCamera::Finish() {
  welPanel->SetActive(false);
  customPanel->SetActive(true);
  StopAllRoutines();
  MaskCanvas::Instance->Open(1.0f, 0.0f, nullptr);
  SetEnabled(false);
}

}  // namespace vantor::game
