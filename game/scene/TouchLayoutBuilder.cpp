#include "game/scene/TouchLayoutBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/OrientationLayout.h"
#include "game/presentation/SafeArea.h"
#include "game/presentation/TouchLayoutEditor.h"
#include "game/presentation/TouchLayoutHandle.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
using namespace ui;

namespace {

RectTransform* RectOf(Transform& canvas, const char* path) {
  return canvas.Find(path)->gameObject().GetComponent<RectTransform>();
}

// A stand-in with the control's anchor, pivot and size, so a place means the same on both.
void Ghost(World& world, Transform& panel, TouchLayoutEditor& editor, TouchLayoutEditor::Control control,
           const char* name, const Sprite& sprite, const char* label) {
  const RectTransform* real = editor.controls[control];
  Image* ghost = AddImage(world, panel, name, real->anchorMin(), real->anchoredPosition(), real->sizeDelta(), sprite,
                          Color(1, 1, 1, 0.28f));
  ghost->GetComponent<RectTransform>()->SetPivot(real->pivot());
  AddText(world, ghost->transform(), "Label", kCenter, Vec2(0.0f), {400, 80}, label, 44)->raycastTarget = false;
  auto* handle = ghost->gameObject().AddComponent<TouchLayoutHandle>();
  handle->editor = &editor;
  handle->control = control;
  editor.ghosts[control] = ghost->GetComponent<RectTransform>();
  editor.ghostImages[control] = ghost;
}

// Upright, the bar is narrower than its landscape row: the hint wraps and the
// sizing controls take a row of their own above RESET LAYOUT and DONE.
void BuildTallBar(Transform& bar) {
  auto* layout = bar.gameObject().AddComponent<OrientationLayout>();
  auto rect = [&bar](const char* path) { return bar.Find(path)->gameObject().GetComponent<RectTransform>(); };
  layout->Add(bar.gameObject().GetComponent<RectTransform>(), {kTop, {0, -30}, {1000, 420}});
  layout->Add(rect("Title"), {kTop, {0, -16}, {920, 80}});
  layout->Add(rect("Hint"), {kTop, {0, -88}, {920, 90}});
  layout->Add(rect("Smaller"), {kBottomLeft, {40, 124}});
  layout->Add(rect("Size"), {kBottomLeft, {140, 124}});
  layout->Add(rect("Bigger"), {kBottomLeft, {450, 124}});
}

}  // namespace

void BuildTouchLayoutEditor(World& world, Transform& canvas) {
  RectTransform* root = Stretched(world, canvas, "TouchLayoutEditor");
  auto* editor = root->gameObject().AddComponent<TouchLayoutEditor>();
  editor->controls = {RectOf(canvas, "GameplayPanel/Joystick"), RectOf(canvas, "GameplayPanel/BoostButton")};
  // The stand-ins and the bar keep to the safe area, as the match's controls do; the
  // shade behind them still covers the whole screen.
  RectTransform* panel = Stretched(world, root->transform(), "Panel");
  panel->gameObject().AddComponent<Modal>();  // over every screen while it is open
  panel->gameObject().AddComponent<SafeArea>();
  Image* shade = AddImage(world, panel->transform(), "Shade", kCenter, Vec2(0.0f), Vec2(1.0f), Sprite{},
                          Color(0.02f, 0.03f, 0.07f, 0.97f));
  shade->raycastTarget = false;  // the modal takes the taps beside the stand-ins and the bar
  FitOnScreen(*shade->GetComponent<RectTransform>(), Vec2(1.0f));
  editor->panel = &panel->gameObject();
  Transform& p = panel->transform();
  Ghost(world, p, *editor, TouchLayoutEditor::Stick, "StickArea", Sprite::Panel(40, 5, Color(1, 1, 1, 0.7f)), "STICK");
  Ghost(world, p, *editor, TouchLayoutEditor::Boost, "BoostButton", Sprite::CircleShape(5, Color(1, 1, 1, 0.7f)),
        "BOOST");

  Image* bar = AddImage(world, p, "Bar", kTop, {0, -30}, {1240, 250}, Sprite::Panel(36, 3, Color(1, 1, 1, 0.14f)),
                        palette::kPanel);
  Transform& b = bar->transform();
  AddText(world, b, "Title", kTop, {0, -16}, {1160, 80}, "TOUCH LAYOUT", 60, palette::kAccent);
  AddText(world, b, "Hint", kTop, {0, -88}, {1160, 50}, "Drag the stick area and the boost button; tap one to size it.",
          32, palette::kTextDim);
  AddButton(world, b, "Smaller", kBottomLeft, {40, 24}, {90, 84}, "-", palette::kPanelLight,
            [editor] { editor->Smaller(); }, 52);
  editor->sizeValue = AddText(world, b, "Size", kBottomLeft, {140, 24}, {300, 84}, "", 38);
  AddButton(world, b, "Bigger", kBottomLeft, {450, 24}, {90, 84}, "+", palette::kPanelLight,
            [editor] { editor->Bigger(); }, 52);
  AddButton(world, b, "ResetButton", kBottomRight, {-330, 24}, {330, 84}, "RESET LAYOUT", palette::kDanger,
            [editor] { editor->ResetLayout(); }, 36);
  AddButton(world, b, "DoneButton", kBottomRight, {-40, 24}, {270, 84}, "DONE", palette::kPlay,
            [editor] { editor->Done(); }, 44);
  BuildTallBar(b);
  panel->gameObject().SetActive(false);

  canvas.Find("SettingsScreen/Window/TouchLayoutRow/Value")
      ->gameObject()
      .GetComponent<Button>()
      ->onClick.AddListener([editor] { editor->Open(); });
}

}  // namespace vantor::game
