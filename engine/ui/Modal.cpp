/*
 * Draws a dim over the whole screen and catches pointers that nothing above it took. Enabling
 * registers the modal with UiSystem and disabling removes it. Input follows IsShown at once, while
 * the dim follows presence_, which Update moves gradually.
 */
#include "engine/ui/Modal.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

Modal::Modal() { color = Color(0.01f, 0.02f, 0.05f, 0.88f); }

bool Modal::IsShown() const { return isActiveAndEnabled() && (!shown || shown()); }

void Modal::OnEnable() {
  presence_ = 0.0f;
  world().GetOrAddSystem<UiSystem>().AddModal(this);
}

void Modal::OnDisable() {
  presence_ = 0.0f;
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->RemoveModal(this);
}

void Modal::Update() {
  // With a 0.2 second fade, a frame of 0.05 seconds moves presence by 0.25; a fade of zero or less
  // jumps at once.
  const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
  presence_ = std::clamp(presence_ + (IsShown() ? step : -step), 0.0f, 1.0f);
}

// The dim covers the whole screen, also outside the safe area and the element's own rectangle.
void Modal::Populate(UiMesh& mesh, const UiDrawContext& context) {
  // A closing modal keeps drawing until its dim has faded out, though it no longer takes input.
  if (!IsShown() && presence_ <= 0.0f) return;
  if (!context.screenSpace || std::abs(glm::determinant(context.toScreen)) < 1e-9f) return;
  const Mat4 toLocal = glm::inverse(context.toScreen);
  const Vec2 a(toLocal * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  const Vec2 b(toLocal * Vec4(static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0.0f, 1.0f));
  // The mapping may flip an axis, so the corners are sorted to keep width and height positive.
  const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  Color dim = drawColor();
  dim.a *= presence_;
  if (dim.a <= 0.0f) return;
  mesh.Add(context, SolidQuad(Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, dim));
}

bool Modal::HitTestLocal(Vec2) const { return raycastTarget && IsShown(); }

// Every event that reaches a shown screen stops there, so nothing behind it hears of it.
bool Modal::HandlesPointer(PointerEventKind) const { return IsShown(); }

void Modal::OnPointerClick(PointerEventData& data) {
  // Clicks also climb here from child elements without a click handler; comparing the object hit
  // keeps those from counting as outside.
  if (onTapOutside && data.pointerCurrent == &gameObject()) onTapOutside();
}

}  // namespace vantor
