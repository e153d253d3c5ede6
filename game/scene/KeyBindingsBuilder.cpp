/*
 * Builds the screen where the player changes the keys: a shaded modal panel with a window, one row
 * per action and one button per key slot. The buttons only forward to a KeyBindingsScreen
 * component, which receives the panel and the key labels so that it can show and update them. The
 * settings screen must already exist under the same canvas, because its keys row is given the
 * handler that opens this one.
 */
#include "game/scene/KeyBindingsBuilder.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/KeyBindings.h"
#include "game/presentation/KeyBindingsScreen.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
using namespace ui;

namespace {
// Indexed by the action's number, so the order must follow KeyBindings::Action, here and in
// kLabels. A new action needs an entry in both: the arrays take their size from kActionCount, and
// a missing entry would compile as a null pointer.
constexpr std::array<const char*, KeyBindings::kActionCount> kRowNames = {"UpRow",    "DownRow",  "LeftRow",
                                                                          "RightRow", "BoostRow", "PauseRow"};
constexpr std::array<const char*, KeyBindings::kActionCount> kLabels = {"DRIVE UP",    "DRIVE DOWN", "DRIVE LEFT",
                                                                        "DRIVE RIGHT", "BOOST",      "PAUSE"};
// Short enough for a 21:9 screen's height in interface units.
constexpr float kWindowHeight = 900.0f, kRowPitch = 90.0f, kFirstRow = -180.0f, kKeyWidth = 260.0f, kKeyHeight = 76.0f;
}  // namespace

void BuildKeyBindingsScreen(World& world, Transform& canvas) {
  RectTransform* root = Stretched(world, canvas, "KeyBindingsScreen");
  // The component sits on the root, not on the panel, so it stays active while the panel is hidden
  // and can still open it.
  auto* screen = root->gameObject().AddComponent<KeyBindingsScreen>();
  // A shade over everything takes the taps, so nothing behind the screen is pressed.
  RectTransform* panel = Stretched(world, root->transform(), "Panel");
  panel->gameObject().AddComponent<Modal>();  // over the settings while it is open
  panel->gameObject().AddComponent<Image>()->color = Color(0.01f, 0.02f, 0.05f, 0.8f);
  screen->panel = &panel->gameObject();
  Image* window = AddImage(world, panel->transform(), "Window", kCenter, Vec2(0.0f), {1080, kWindowHeight},
                           Sprite::Panel(44, 4, Color(1, 1, 1, 0.16f)), palette::kWindow);
  window->GetComponent<RectTransform>()->SetPivot(Vec2(0.5f));
  window->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0.0f));
  Transform& w = window->transform();
  AddText(world, w, "Title", kTop, {0, -24}, {900, 90}, "KEYS", 68, palette::kAccent);
  AddText(world, w, "Hint", kTop, {0, -104}, {1000, 50}, "Tap a key, then press the new one. Escape cancels.", 32,
          palette::kTextDim);
  for (int a = 0; a < KeyBindings::kActionCount; ++a) {
    const auto action = static_cast<KeyBindings::Action>(a);
    // Rows go down by 90 units from -180, so the sixth lies at -630. With a height of 76 that
    // leaves 14 units between rows.
    RectTransform* row =
        Element(world, w, kRowNames[static_cast<size_t>(a)], kTop, {0, kFirstRow - kRowPitch * a}, {1000, kKeyHeight});
    AddText(world, row->transform(), "Label", kLeft, {40, 0}, {400, kKeyHeight}, kLabels[static_cast<size_t>(a)], 38,
            palette::kTextDim, TextAnchor::MiddleLeft);
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
      // Columns are counted from the right edge: the last slot is at x = -40 and the one before it
      // at -320, a key width plus a gap of 20. The handler copies the action and slot, since the
      // loop variables change.
      Button* key = AddButton(world, row->transform(), "Key" + std::to_string(s), kRight,
                              {-40.0f - (KeyBindings::kSlots - 1 - s) * (kKeyWidth + 20.0f), 0}, {kKeyWidth, kKeyHeight},
                              "", palette::kPanelLight, [screen, action, s] { screen->Listen(action, s); }, 34);
      // Keeps the button's own text, created empty, so the component can write the key's name into
      // it.
      screen->keyLabels[static_cast<size_t>(a)][static_cast<size_t>(s)] =
          key->transform().Find("Label")->gameObject().GetComponent<Text>();
    }
  }
  AddButton(world, w, "ResetButton", kBottom, {-250, 30}, {440, 100}, "RESET", palette::kDanger,
            [screen] { screen->ResetBindings(); }, 44);
  AddButton(world, w, "BackButton", kBottom, {250, 30}, {440, 100}, "BACK", palette::kPlay, [screen] {
              screen->Cancel();
              screen->Back();
            },
            48);
  panel->gameObject().SetActive(false);

  // The path must match the names used by the settings builder. The result is used without a
  // check, so renaming an object there breaks this line.
  canvas.Find("SettingsScreen/Window/KeysRow/Value")
      ->gameObject()
      .GetComponent<Button>()
      ->onClick.AddListener([screen] { screen->Open(); });
}

}  // namespace vantor::game
