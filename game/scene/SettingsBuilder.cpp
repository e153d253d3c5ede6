/*
 * Builds the settings window row by row and wires each control to the settings screen component. A
 * press calls a method of the screen, and the screen writes the result back through the label
 * pointers stored in it here. The window hangs on a full-size root that also carries the screen,
 * the backdrop and the pop-up animation. The garage button and the pause menu are then given ways
 * to open it. The director's garage panel, the stick and the control scheme must exist first.
 */
#include "game/scene/SettingsBuilder.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/ControlScheme.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/PopUpAnim.h"
#include "game/presentation/QuitGame.h"
#include "game/presentation/SettingsScreen.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

// Ten rows between the title and the bottom buttons, in a window that fits a landscape screen's height.
constexpr float kWindowHeight = 1040.0f, kRowPitch = 76.0f, kRowHeight = 72.0f, kButtonHeight = 68.0f,
                kFirstRow = -128.0f;

// With the pivot in the middle, a change of scale grows or shrinks the rectangle about its centre
// and not from an edge.
RectTransform* Centred(Image* image) {
  RectTransform* rect = image->GetComponent<RectTransform>();
  rect->SetPivot(Vec2(0.5f));
  rect->SetAnchoredPosition(Vec2(0.0f));
  return rect;
}

Text* ValueLabel(Button* value) { return value->transform().Find("Label")->gameObject().GetComponent<Text>(); }

// A row: its name on the left and a wide button showing the value; the value's button is returned.
Button* Row(World& world, Transform& window, const std::string& name, int index, const std::string& label,
            std::function<void()> onPress, float valueWidth = 420.0f, float valueRight = 40.0f) {
  // Rows step down by 76 and are 72 high, which leaves a gap of 4. Row 9 starts at -128 - 76 * 9 =
  // -812 and ends 884 below the top; the bottom buttons begin at 1040 - 36 - 100 = 904, so an
  // eleventh row would run into them.
  RectTransform* row = Element(world, window, name, kTop, {0, kFirstRow - kRowPitch * index}, {1000, kRowHeight});
  AddText(world, row->transform(), "Label", kLeft, {40, 0}, {440, kRowHeight}, label, 38, palette::kTextDim,
          TextAnchor::MiddleLeft);
  // The value starts empty; it shows something only once the screen or the caller writes to its
  // label.
  return AddButton(world, row->transform(), "Value", kRight, {-valueRight, 0}, {valueWidth, kButtonHeight}, "",
                   palette::kPanelLight, std::move(onPress), 36);
}

void BuildResetConfirm(World& world, Transform& window, SettingsScreen& screen) {
  // A shade over the whole window takes the taps, so no row under the question can be pressed.
  RectTransform* shade = Stretched(world, window, "ResetConfirm");
  shade->gameObject().AddComponent<Modal>();  // over the settings while it is shown
  auto* dim = shade->gameObject().AddComponent<Image>();
  dim->sprite = Sprite::Panel(44);  // the window's own corners
  dim->color = Color(0.01f, 0.02f, 0.05f, 0.75f);
  Image* card = AddImage(world, shade->transform(), "Card", kCenter, Vec2(0.0f), {900, 420},
                         Sprite::Panel(40, 4, Color(1, 1, 1, 0.2f)), Color(0.13f, 0.16f, 0.25f, 1.0f));
  Centred(card);
  Transform& c = card->transform();
  AddText(world, c, "Question", kTop, {0, -40}, {840, 90}, "RESET ALL PROGRESS?", 56, palette::kDanger);
  AddText(world, c, "Message", kTop, {0, -140}, {820, 110},
          "Coins, gems, cars, your nick and settings are lost for good.", 34, palette::kText);
  AddButton(world, c, "YesButton", kBottom, {-190, 40}, {340, 110}, "RESET", palette::kDanger,
            [&screen] { screen.ConfirmReset(); }, 44);
  AddButton(world, c, "NoButton", kBottom, {190, 40}, {340, 110}, "CANCEL", palette::kPanel,
            [&screen] { screen.CancelReset(); }, 44);
  // The screen gets the whole shade, not just the card, so showing or hiding that one object also
  // switches the block on the rows beneath.
  screen.resetConfirm = &shade->gameObject();
  shade->gameObject().SetActive(false);
}

}  // namespace

SettingsScreen* BuildSettings(World& world, Transform& canvas, MasterManager& director, ZekVariableJoystick& stick,
                              PauseMenu& pauseMenu) {
  RectTransform* root = Stretched(world, canvas, "SettingsScreen");
  auto* backdrop = root->gameObject().AddComponent<Image>();
  backdrop->color = Color(0.01f, 0.02f, 0.05f, 0.0f);
  // The backdrop is fully clear at first and takes no presses, so it cannot block the screens
  // under it while the window is closed.
  backdrop->raycastTarget = false;
  Image* window = AddImage(world, root->transform(), "Window", kCenter, Vec2(0.0f), {1080, kWindowHeight},
                           Sprite::Panel(44, 4, Color(1, 1, 1, 0.16f)), palette::kWindow);
  RectTransform* rect = Centred(window);
  // The window starts at no size at all, so it stays unseen until the pop-up animation, which is
  // given this rectangle below, changes its scale.
  window->transform().SetLocalScale(Vec3(0.0f));
  Transform& w = window->transform();
  AddText(world, w, "Title", kTop, {0, -24}, {900, 90}, "SETTINGS", 68, palette::kAccent);

  auto* screen = root->gameObject().AddComponent<SettingsScreen>();
  // The lambdas below hold this reference to the component, not to a local copy, so they still
  // work after this function returns, for as long as the screen lives.
  SettingsScreen& s = *screen;
  s.effectsValue = ValueLabel(Row(world, w, "SoundRow", 0, "SOUND", [&s] { s.ToggleEffects(); }));
  s.musicValue = ValueLabel(Row(world, w, "MusicRow", 1, "MUSIC", [&s] { s.ToggleMusic(); }));
  // The volume steps by ten: "-" and "+" either side of the value.
  s.volumeValue = ValueLabel(Row(world, w, "VolumeRow", 2, "VOLUME", nullptr, 220.0f, 140.0f));
  // Row hands back the value's button, so the row itself is fetched by name. Measured from the
  // right edge, "+" covers 40 to 130, the value 140 to 360 and "-" 370 to 460, with gaps of 10; a
  // new width for one means moving the others.
  Transform& volumeRow = *w.Find("VolumeRow");
  AddButton(world, volumeRow, "Down", kRight, {-370, 0}, {90, kButtonHeight}, "-", palette::kPanelLight,
            [&s] { s.VolumeDown(); }, 52);
  AddButton(world, volumeRow, "Up", kRight, {-40, 0}, {90, kButtonHeight}, "+", palette::kPanelLight,
            [&s] { s.VolumeUp(); }, 52);
  s.qualityValue = ValueLabel(Row(world, w, "QualityRow", 3, "GRAPHICS", [&s] { s.NextQuality(); }));
  s.fullScreenValue = ValueLabel(Row(world, w, "FullScreenRow", 4, "FULL SCREEN", [&s] { s.ToggleFullScreen(); }));
  // The one row whose button is kept as well as its label, so the screen can act on the button
  // itself.
  s.windowSizeButton = Row(world, w, "WindowSizeRow", 5, "WINDOW SIZE", [&s] { s.NextWindowSize(); });
  s.windowSizeValue = ValueLabel(s.windowSizeButton);
  s.controlSchemeValue = ValueLabel(Row(world, w, "ControlSchemeRow", 6, "DRIVE", [&s] { s.ToggleControlScheme(); }));
  s.stickValue = ValueLabel(Row(world, w, "StickRow", 7, "STICK", [&s] { s.NextStickType(); }));
  // The touch layout editor takes this row's press (it is built over every screen).
  ValueLabel(Row(world, w, "TouchLayoutRow", 8, "TOUCH LAYOUT", nullptr))->text = "EDIT";
  // The keys screen takes this row's press likewise.
  ValueLabel(Row(world, w, "KeysRow", 9, "KEYS", nullptr))->text = "EDIT";
  AddButton(world, w, "ResetButton", kBottom, {-350, 36}, {320, 100}, "RESET PROGRESS", palette::kDanger,
            [&s] { s.ResetProgress(); }, 32);
  AddButton(world, w, "QuitButton", kBottom, {0, 36}, {280, 100}, "QUIT", palette::kPanelLight, [] { QuitGame(); }, 44);
  AddButton(world, w, "BackButton", kBottom, {350, 36}, {320, 100}, "BACK", palette::kPlay, [&s] { s.Back(); }, 48);
  // Built after the rows and the bottom buttons so that its shade lies over all of them.
  BuildResetConfirm(world, w, s);

  auto* anim = root->gameObject().AddComponent<PopUpAnim>();
  anim->targetTransform = rect;
  anim->panel = backdrop;
  s.popUp = anim;
  FitOnScreen(*root, rect->sizeDelta());
  // Its authored place, so a fixed stick chosen before the first match sits there.
  stick.fixedPosition = stick.background->anchoredPosition();
  s.stick = &stick;
  // The control scheme has to be in the world by now, active or not, as the search runs just once.
  s.controlScheme = world.FindObjectOfType<ControlScheme>(true);

  AddIconButton(world, director.customizePlayerPanel->transform(), "SettingsButton", kTopRight, {-370, -36}, 90,
                Icon::Gear, palette::kText, [&s] { s.Open(); });
  pauseMenu.openSettings = [&s] { s.Open(); };
  // The same step back as the BACK button, but here its result is passed on to the pause menu.
  pauseMenu.closeTopScreen = [&s] { return s.Back(); };
  return screen;
}

}  // namespace vantor::game
