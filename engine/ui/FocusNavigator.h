#pragma once
// Menus without a pointer. Screens register as scopes; the topmost shown scope
// (the last registered whose window is shown) takes the keys: arrows, Tab and
// Shift+Tab, a controller's d-pad or left stick move the focus between its
// pressable buttons (interactable, shown, hit by a pointer) by their places on screen, Return or the controller's south
// button presses the focused one (with none focused: the only one, or shows the first). A highlight frame sits over the focused button.
// Going back (Escape, east) is each screen's own business. Nothing moves while
// a text field has the keyboard. A shown screen over the others (Modal) keeps the
// focus inside it: a scope outside the topmost one does not count while it is up.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {

class Button;
class GameObject;
class RectTransform;

class FocusNavigator : public Component {
 public:
  static constexpr float kStickPress = 0.6f, kStickRelease = 0.3f;

  // Drawn over the focused button, hidden with no focus; a child of the canvas
  // made after every screen, so it draws on top.
  RectTransform* highlight = nullptr;
  float highlightMargin = 10.0f;

  // A screen: the buttons under root. With a window, the scope counts only while
  // the window is shown (scaled up), as pop-ups are opened by growing them.
  void AddScope(GameObject& root, RectTransform* window = nullptr);
  // A screen that says itself whether it is shown (a menu that slides in).
  void AddScope(GameObject& root, std::function<bool()> shown);

  void Update() override;
  void LateUpdate() override;

  // Moves the focus toward a direction on screen (x right, y up); focuses the first button when none is.
  void Move(Vec2 direction);
  // The next (or, with -1, previous) button in the screen's order, round the end.
  void Step(int by);
  // Presses the focused button; false when none is focused.
  bool Submit();
  Button* focused() const;
  GameObject* activeScope() const;

 private:
  struct Scope {
    GameObject* root;
    std::function<bool()> shown;
  };
  const Scope* TopScope() const;
  std::vector<Button*> Candidates() const;
  void Focus(Button* button);
  void PlaceHighlight();
  Vec2 ReadDirection();

  std::vector<Scope> scopes_;
  mutable Scope modalScope_{};  // the topmost shown screen when no scope of its own lies inside it
  const Scope* current_ = nullptr;
  Ref<Button> focused_;
  bool stickHeld_ = false;
};

}  // namespace vantor
