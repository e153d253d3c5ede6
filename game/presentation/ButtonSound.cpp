/*
 * Plays a click sound and tweens the button's scale from the pointer events it claims, each
 * ignored while the button is missing or not interactable. Start must run first, since it finds
 * the button and rect and picks the signs of the two scales.
 */
#include "game/presentation/ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

void ButtonSound::Start() {
  m_button = GetComponent<Button>();
  m_RectTransform = GetComponent<RectTransform>();
  // A mirrored button keeps its negative x: from -1 it goes to -0.9, not through 0 to 0.9.
  if (m_RectTransform && m_RectTransform->transform().localScale().x < 0.0f) {
    down = {-0.9f, 0.9f, 0.9f};
    up = {-1.0f, 1.0f, 1.0f};
  }
}

bool ButtonSound::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

bool ButtonSound::Interactable() const { return m_button && m_button->interactable; }

void ButtonSound::OnPointerClick(PointerEventData&) {
  if (Interactable() && buttonSound) buttonSound->Play();
}

void ButtonSound::OnPointerDown(PointerEventData&) {
  if (Interactable() && anim) ScaleTo(down);
}

void ButtonSound::OnPointerUp(PointerEventData&) {
  if (Interactable() && anim) ScaleTo(up);
}

// A press and a quick release both run; the release, started later, has the last word.
void ButtonSound::ScaleTo(const Vec3& target) {
  // The reference names the Transform itself, not a local, so the tween may use it after this
  // returns.
  Transform& t = m_RectTransform->transform();
  StartRoutine(Tween<Vec3>(t.localScale(), target, 0.1f, math::SmoothStep01, TweenTime::Game,
                           [&t](const Vec3& s) { t.SetLocalScale(s); }));
}

}  // namespace vantor::game
