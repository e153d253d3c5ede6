#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantor {
namespace {


Vec2 Centre(const Button& button) {
  Vec3 corners[4];
  button.GetComponent<RectTransform>()->GetWorldCorners(corners);
  return Vec2((corners[0] + corners[2]) * 0.5f);
}

// What a player could press: on the screen (scopes are screen-space, where world
// units are pixels), shown, and hit by a pointer, so the buttons of a menu slid
// away or a closed menu's backdrop are skipped.
bool Pressable(const Button& b) {
  const Graphic* graphic = b.GetComponent<Graphic>();
  if (!b.interactable || !b.isActiveAndEnabled() || b.transform().lossyScale().x <= 0.01f) return false;
  if (graphic && !graphic->raycastTarget) return false;
  const Vec2 c = Centre(b);
  return c.x >= 0.0f && c.y >= 0.0f && c.x <= static_cast<float>(Screen::width) &&
         c.y <= static_cast<float>(Screen::height);
}

}  // namespace

void FocusNavigator::AddScope(GameObject& root, RectTransform* window) {
  AddScope(root, [window] { return !window || window->transform().lossyScale().x > 0.5f; });
}

void FocusNavigator::AddScope(GameObject& root, std::function<bool()> shown) {
  scopes_.push_back({&root, std::move(shown)});
}

const FocusNavigator::Scope* FocusNavigator::TopScope() const {
  UiSystem* ui = world().GetSystem<UiSystem>();
  const Modal* modal = ui ? ui->TopModal() : nullptr;
  const Transform* modalRoot = modal ? &modal->transform() : nullptr;
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
    if (it->root->activeInHierarchy() && it->shown() &&
        (!modalRoot || &it->root->transform() == modalRoot || it->root->transform().IsChildOf(modalRoot)))
      return &*it;
  if (!modal) return nullptr;
  if (modalScope_.root != &modal->gameObject()) modalScope_ = {&modal->gameObject(), [] { return true; }};
  return &modalScope_;
}

GameObject* FocusNavigator::activeScope() const {
  const Scope* top = TopScope();
  return top ? top->root : nullptr;
}

Button* FocusNavigator::focused() const { return focused_.get(); }

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<Button*> out;
  if (!current_) return out;
  for (Button* b : current_->root->GetComponentsInChildren<Button>())
    if (Pressable(*b)) out.push_back(b);
  return out;
}

void FocusNavigator::Focus(Button* button) {
  focused_ = Ref<Button>(button);
  PlaceHighlight();
}

// The frame stays where the scene put it (over every screen) and is laid over
// the button each frame, so it follows a growing window and never goes with a
// button that is destroyed.
void FocusNavigator::PlaceHighlight() {
  if (!highlight) return;
  Button* button = focused();
  highlight->gameObject().SetActive(button != nullptr);
  Transform* parent = highlight->transform().parent();
  if (!button || !parent) return;
  Vec3 corners[4];
  button->GetComponent<RectTransform>()->GetWorldCorners(corners);
  const Vec2 low(parent->InverseTransformPoint(corners[0])), high(parent->InverseTransformPoint(corners[2]));
  Vec2 parentCentre(0.0f);
  if (auto* rect = parent->gameObject().GetComponent<RectTransform>()) {
    const Rect r = rect->rect();
    parentCentre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  highlight->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  highlight->SetPivot(Vec2(0.5f));
  highlight->SetAnchoredPosition((low + high) * 0.5f - parentCentre);
  highlight->SetSizeDelta(glm::abs(high - low) + Vec2(2.0f * highlightMargin));
}

void FocusNavigator::Move(Vec2 direction) {
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) return;
  Button* from = focused();
  if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end()) {
    Focus(buttons.front());
    return;
  }
  // The nearest button ahead, a sideways offset counting double, so a press
  // down goes to the row below rather than to a far button slightly lower.
  const Vec2 d = glm::normalize(direction), at = Centre(*from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 v = Centre(*b) - at;
    const float ahead = glm::dot(v, d);
    if (ahead <= 1.0f) continue;
    const float score = ahead + 2.0f * std::abs(v.x * d.y - v.y * d.x);
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) Focus(best);
}

void FocusNavigator::Step(int by) {
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) return;
  auto it = std::find(buttons.begin(), buttons.end(), focused());
  if (it == buttons.end()) {
    Focus(by >= 0 ? buttons.front() : buttons.back());
    return;
  }
  const int n = static_cast<int>(buttons.size());
  const int index = ((static_cast<int>(it - buttons.begin()) + by) % n + n) % n;
  Focus(buttons[static_cast<size_t>(index)]);
}

bool FocusNavigator::Submit() {
  Button* b = focused();
  if (!b || !Pressable(*b)) return false;
  b->Press();
  return true;
}

// Keys and the d-pad step once a press; the stick steps once each time it is pushed past the press line.
Vec2 FocusNavigator::ReadDirection() {
  auto pressed = [](Key key, PadButton pad) { return Input::GetKeyDown(key) || Input::GetPadButtonDown(pad); };
  if (pressed(Key::Up, PadButton::DPadUp)) return {0, 1};
  if (pressed(Key::Down, PadButton::DPadDown)) return {0, -1};
  if (pressed(Key::Left, PadButton::DPadLeft)) return {-1, 0};
  if (pressed(Key::Right, PadButton::DPadRight)) return {1, 0};
  const Vec2 stick = Input::controllerStick();
  const float length = glm::length(stick);
  if (stickHeld_) {
    stickHeld_ = length > kStickRelease;
    return Vec2(0.0f);
  }
  if (length < kStickPress) return Vec2(0.0f);
  stickHeld_ = true;
  return std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1.0f : -1.0f, 0) : Vec2(0, stick.y > 0 ? 1.0f : -1.0f);
}

void FocusNavigator::Update() {
  const Scope* top = TopScope();
  if (top != current_) {
    current_ = top;
    Focus(nullptr);
  }
  if (!current_) return;
  if (UiSystem* ui = world().GetSystem<UiSystem>(); ui && ui->focused()) return;
  if (Vec2 direction = ReadDirection(); direction != Vec2(0.0f)) {
    Move(direction);
  } else if (Input::GetKeyDown(Key::Tab)) {
    Step(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
  } else if (Input::GetKeyDown(Key::Return) || Input::GetPadButtonDown(PadButton::South)) {
    if (Submit()) return;
    // A screen of one button (the title's) is pressed at once; otherwise the first press shows the focus.
    if (const std::vector<Button*> buttons = Candidates(); buttons.size() == 1)
      buttons.front()->Press();
    else
      Step(1);
  }
}

// A focused button that went away or stopped taking presses gives up the focus.
void FocusNavigator::LateUpdate() {
  if (Button* b = focused(); b && !Pressable(*b)) focused_ = Ref<Button>();
  PlaceHighlight();
}

}  // namespace vantor
