/*
 * Shows and changes sound, quality, display and control settings, and resets all progress after a
 * confirmation. Start applies the stored values through ApplyStored, and Refresh then fills the
 * labels. The change handlers alter the running game, see that the choice is stored, either here
 * or in the object they call, and end in Refresh, so the labels are read back rather than assumed.
 * Back peels off one open layer per call, and ConfirmReset acts only while its question is up.
 */
#include "game/presentation/SettingsScreen.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/car/ControlScheme.h"
#include "game/controls/KeyBindings.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/director/MasterSoundManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/presentation/KeyBindingsScreen.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/PopUpAnim.h"
#include "game/presentation/QualityManager.h"
#include "game/presentation/TouchLayoutEditor.h"
#include "game/presentation/WindowSizes.h"
#include "game/presentation/QuitGame.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }
constexpr std::array<const char*, 3> kStickNames = {"FIXED", "FLOATING", "DYNAMIC"};
constexpr int kDefaultStick = static_cast<int>(JoystickType::Floating);

void SetLabel(Text* label, const std::string& text) {
  if (label) label->text = text;
}

// The character goes through unsigned char because std::toupper is undefined for negative values
// other than EOF.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// A switch that was never stored counts as on. The sound manager must exist, since its save key is
// read through Instance.
bool EffectsOn() { return Store().GetInt(MasterSoundManager::Instance->EFFECT_SAVE_KEY, 1) == 1; }
bool MusicOn() { return Store().GetInt(MasterSoundManager::Instance->MUSIC_SAVE_KEY, 1) == 1; }

// The window to resize, if the game has one.
Platform* Window() {
  Platform* platform = Platform::Current();
  return platform && !platform->headless() ? platform : nullptr;
}

WindowSize DisplaySize() { return Window() ? Window()->displaySize() : WindowSize{}; }

// A display width of zero or less means the size is unknown, and then every window size passes.
// Otherwise both sides must fit: 1920 by 1080 fails on a display of 1366 by 768.
bool Fits(WindowSize size, WindowSize display) {
  return display.width <= 0 || (size.width <= display.width && size.height <= display.height);
}
}  // namespace

void SettingsScreen::Awake() {
  Instance = this;
  RegisterOperation("Open", [this] { Open(); });
  RegisterOperation("Back", [this] { Back(); });
  RegisterOperation("ToggleEffects", [this] { ToggleEffects(); });
  RegisterOperation("ToggleMusic", [this] { ToggleMusic(); });
  RegisterOperation("VolumeUp", [this] { VolumeUp(); });
  RegisterOperation("VolumeDown", [this] { VolumeDown(); });
  RegisterOperation("NextQuality", [this] { NextQuality(); });
  RegisterOperation("ToggleFullScreen", [this] { ToggleFullScreen(); });
  RegisterOperation("NextWindowSize", [this] { NextWindowSize(); });
  RegisterOperation("ToggleControlScheme", [this] { ToggleControlScheme(); });
  RegisterOperation("NextStickType", [this] { NextStickType(); });
  RegisterOperation("ResetProgress", [this] { ResetProgress(); });
  RegisterOperation("ConfirmReset", [this] { ConfirmReset(); });
  RegisterOperation("CancelReset", [this] { CancelReset(); });
  RegisterOperation("Quit", [] { QuitGame(); });
  const std::string cls = "SettingsScreen";
  Automation::RegisterField(cls, "isOpen", this, [this] { return Automation::FormatBool(open_); });
  Automation::RegisterField(cls, "confirmOpen", this, [this] { return Automation::FormatBool(confirmOpen()); });
  Automation::RegisterField(cls, "quality", this, [] { return std::string(QualitySettings::current().name); });
  Automation::RegisterField(cls, "qualityAuto", this, [this] { return Automation::FormatBool(autoQuality_); });
  // This is the chosen size, while screenSize below is the actual one; they can differ in full
  // screen or when the choice did not fit the display.
  Automation::RegisterField(cls, "windowSize", this, [this] { return FormatWindowSize(windowSizeChoice()); });
  Automation::RegisterField(cls, "screenSize", this,
                            [] { return FormatWindowSize({Screen::width, Screen::height}); });
  Automation::RegisterField(cls, "fullScreen", this, [] { return Automation::FormatBool(Screen::fullScreen); });
  Automation::RegisterField(cls, "stickType", this, [this] {
    return stick ? std::string(kStickNames[static_cast<size_t>(stick->joystickType)]) : std::string("none");
  });
}

void SettingsScreen::OnDestroy() {
  // Cleared only while it still points here, so a newer instance is not wiped by an older one
  // going away.
  if (Instance == this) Instance = nullptr;
}

void SettingsScreen::Start() {
  ApplyStored();
  Refresh();
}

// The sound manager applies its own switches and the control scheme reads its own; the rest is applied here.
void SettingsScreen::ApplyStored() {
  ApplyStoredQuality();
  // Without a stored key the mode the run started in stays.
  if (Store().HasKey(FULL_SCREEN_SAVE_KEY)) {
    const bool full = Store().GetInt(FULL_SCREEN_SAVE_KEY) == 1;
    if (full != Screen::fullScreen) Screen::SetFullScreen(full);
  }
  if (Store().HasKey(WINDOW_SIZE_SAVE_KEY) && !ParseWindowSize(Store().GetString(WINDOW_SIZE_SAVE_KEY))) {
    Log::Errorf("stored {} = \"{}\" is not a window size; dropped", WINDOW_SIZE_SAVE_KEY,
                Store().GetString(WINDOW_SIZE_SAVE_KEY));
    Store().DeleteKey(WINDOW_SIZE_SAVE_KEY);
  }
  // In full screen the stored size waits for the window to come back; a size asked
  // for on the command line holds for this run.
  const bool sizeGiven = Window() && Window()->windowSizeGiven;
  // Comes after the full-screen step because it tests the mode that step may have just changed.
  if (Store().HasKey(WINDOW_SIZE_SAVE_KEY) && !Screen::fullScreen && !sizeGiven) ApplyWindowSize(windowSizeChoice());
  SetStick(Store().GetInt(JOYSTICK_SAVE_KEY, kDefaultStick));
}

// A level stored by an earlier version still means that level, held.
void SettingsScreen::ApplyStoredQuality() {
  // A missing key reads as kAutoQuality, so a first run steps the level by itself.
  const int stored = Store().GetInt(QUALITY_SAVE_KEY, kAutoQuality);
  const int count = static_cast<int>(QualitySettings::levels().size());
  // With three levels, 0 to 2 are held and a stored 5 falls through to auto.
  if (stored >= 0 && stored < count) {
    QualitySettings::SetQualityLevel(stored);
    SetAutoQuality(false);
    return;
  }
  if (stored != kAutoQuality)
    Log::Errorf("stored {} = {} is not a quality level; using auto", QUALITY_SAVE_KEY, stored);
  SetAutoQuality(true);
}

void SettingsScreen::SetAutoQuality(bool on) {
  // Kept even when the world has no QualityManager, because the label and the stored value follow
  // this flag. Nothing is stored here; NextQuality does that.
  autoQuality_ = on;
  if (auto* stepping = world().FindObjectOfType<QualityManager>(true)) stepping->SetEnabled(on);
}

// The stored choice wins over the window's real size, and the default serves when neither is
// usable. The result is therefore what was asked for, not necessarily what is on screen.
WindowSize SettingsScreen::windowSizeChoice() const {
  if (std::optional<WindowSize> size = ParseWindowSize(Store().GetString(WINDOW_SIZE_SAVE_KEY))) return *size;
  if (Platform* window = Window(); window && window->windowSize().width > 0) return window->windowSize();
  return kDefaultWindowSize;
}

void SettingsScreen::ApplyWindowSize(WindowSize size) {
  Platform* window = Window();
  // A run without a window, such as a headless one, has nothing to resize.
  if (!window) return;
  // A size stored on a larger display would hang off this one.
  if (!Fits(size, window->displaySize())) {
    Log::Warning(fmt::format("window size {} does not fit the display; kept {}", FormatWindowSize(size),
                             FormatWindowSize(window->windowSize())));
    return;
  }
  window->SetWindowSize(size);
}

void SettingsScreen::SetStick(int type) {
  // The type becomes both an enum value and an index into kStickNames, so a stored number outside
  // 0 to 2 is replaced before use.
  if (type < 0 || type >= static_cast<int>(kStickNames.size())) {
    Log::Errorf("stored {} = {} is not a stick type; using floating", JOYSTICK_SAVE_KEY, type);
    type = kDefaultStick;
  }
  if (stick) stick->SetMode(static_cast<JoystickType>(type));
}

void SettingsScreen::Refresh() {
  // EffectsOn, MusicOn and the volume label all go through the sound manager's Instance, so
  // without it no label is touched.
  if (!MasterSoundManager::Instance) return;
  SetLabel(effectsValue, EffectsOn() ? "ON" : "OFF");
  SetLabel(musicValue, MusicOn() ? "ON" : "OFF");
  SetLabel(volumeValue, std::to_string(MasterSoundManager::Instance->masterVolume()) + "%");
  SetLabel(qualityValue, autoQuality_ ? std::string("AUTO") : Upper(QualitySettings::current().name));
  SetLabel(fullScreenValue, Screen::fullScreen ? "ON" : "OFF");
  const WindowSize size = windowSizeChoice();
  SetLabel(windowSizeValue, std::to_string(size.width) + " \u00d7 " + std::to_string(size.height));
  // Matches NextWindowSize, which does nothing in full screen.
  if (windowSizeButton) windowSizeButton->interactable = !Screen::fullScreen;
  if (controlScheme) {
    // Remembers which scheme the label shows; Update compares against it to notice a switch made
    // elsewhere.
    shownScheme_ = controlScheme->scheme;
    SetLabel(controlSchemeValue, shownScheme_ == ControlScheme::TurnAndTilt ? "STEER" : "STICK");
  }
  if (stick) SetLabel(stickValue, kStickNames[static_cast<size_t>(stick->joystickType)]);
}

void SettingsScreen::Open() {
  if (open_) return;
  open_ = true;
  // The screen opens without the reset question, whatever state its object was left in.
  resetConfirm->SetActive(false);
  Refresh();
  popUp->Enable();
}

// Closes the topmost layer only, in this order: key bindings, touch layout editor, reset question,
// then the screen itself. False means nothing was open. A caller that repeats until false, as
// PauseMenu::Close does with closeTopScreen, relies on true meaning that a layer was closed.
bool SettingsScreen::Back() {
  if (KeyBindingsScreen::Instance && KeyBindingsScreen::Instance->Back()) return true;
  if (TouchLayoutEditor* editor = TouchLayoutEditor::Instance; editor && editor->isOpen()) {
    editor->Done();
    return true;
  }
  if (confirmOpen()) {
    CancelReset();
    return true;
  }
  if (!open_) return false;
  open_ = false;
  popUp->Disable();
  return true;
}

// Over the pause menu, the pause menu hands Escape down; in the garage the screen takes it.
void SettingsScreen::Update() {
  if (!open_) return;
  // The garage's drive button (or a script) may switch the scheme too.
  if (controlScheme && controlScheme->scheme != shownScheme_) Refresh();
  // With both menus reading the key, one press of Escape could close two layers.
  if (PauseMenu::Instance && PauseMenu::Instance->isOpen()) return;
  if (Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::East)) Back();
}

void SettingsScreen::ToggleEffects() {
  if (EffectsOn())
    MasterSoundManager::Instance->DisableEffects();
  else
    MasterSoundManager::Instance->EnableEffects();
  // Paused, the match's own sounds stay quiet until it resumes.
  if (PauseMenu::Instance && PauseMenu::Instance->isOpen()) MasterSoundManager::Instance->DisableInGameEffects();
  Refresh();
}

void SettingsScreen::ToggleMusic() {
  if (MusicOn())
    MasterSoundManager::Instance->DisableMusic();
  else
    MasterSoundManager::Instance->EnableMusic();
  Refresh();
}

void SettingsScreen::VolumeUp() {
  // The sum is passed on as it is; the label then reads masterVolume() back and shows the value
  // the manager kept.
  MasterSoundManager::Instance->SetMasterVolume(MasterSoundManager::Instance->masterVolume() + kVolumeStep);
  Refresh();
}

void SettingsScreen::VolumeDown() {
  MasterSoundManager::Instance->SetMasterVolume(MasterSoundManager::Instance->masterVolume() - kVolumeStep);
  Refresh();
}

// The levels lowest first, then Auto, then round again.
void SettingsScreen::NextQuality() {
  // With three levels highest is 2, so the presses run Auto, 0, 1, 2 and Auto again.
  const int highest = static_cast<int>(QualitySettings::levels().size()) - 1;
  if (autoQuality_) {
    QualitySettings::SetQualityLevel(0);
    // Stepping must stop here, or QualityManager would move the level the player has just picked.
    SetAutoQuality(false);
  } else if (QualitySettings::GetQualityLevel() < highest) {
    QualitySettings::IncreaseLevel();
  } else {
    // The level in force stays as it is until QualityManager has measured a full interval.
    SetAutoQuality(true);
  }
  // Auto is stored as its own value rather than as the level it happens to be on, so the next
  // start steps again instead of holding that level.
  Store().SetInt(QUALITY_SAVE_KEY, autoQuality_ ? kAutoQuality : QualitySettings::GetQualityLevel());
  Store().Save();
  Refresh();
}

void SettingsScreen::ToggleFullScreen() {
  Screen::SetFullScreen(!Screen::fullScreen);
  // Stores the mode read back after the switch, not the one asked for.
  Store().SetInt(FULL_SCREEN_SAVE_KEY, Screen::fullScreen ? 1 : 0);
  Store().Save();
  // Back in a window: the size chosen for it.
  if (!Screen::fullScreen && Store().HasKey(WINDOW_SIZE_SAVE_KEY)) ApplyWindowSize(windowSizeChoice());
  Refresh();
}

void SettingsScreen::NextWindowSize() {
  if (Screen::fullScreen) return;
  // The game:: prefix is needed because this member function hides the free function of the same
  // name.
  const WindowSize next = game::NextWindowSize(windowSizeChoice(), DisplaySize());
  // Stored before it is applied: Refresh takes its label from the store, and the next press goes
  // on from this size even if ApplyWindowSize keeps the old window.
  Store().SetString(WINDOW_SIZE_SAVE_KEY, FormatWindowSize(next));
  Store().Save();
  ApplyWindowSize(next);
  Refresh();
}

void SettingsScreen::ToggleControlScheme() {
  if (!controlScheme) return;
  controlScheme->ToggleScheme();  // stores it and relabels the garage's button
  Refresh();
}

void SettingsScreen::NextStickType() {
  if (!stick) return;
  // Wraps round: from the last type, 2, the next is (2 + 1) % 3 = 0.
  const int next = (static_cast<int>(stick->joystickType) + 1) % static_cast<int>(kStickNames.size());
  SetStick(next);
  Store().SetInt(JOYSTICK_SAVE_KEY, next);
  Store().Save();
  Refresh();
}

// Needs open_ as well, so a question object left active under a closed screen does not count and
// cannot be confirmed.
bool SettingsScreen::confirmOpen() const { return open_ && resetConfirm && resetConfirm->activeSelf(); }

void SettingsScreen::ResetProgress() {
  // Only raises the question; the wipe itself waits for ConfirmReset.
  if (open_) resetConfirm->SetActive(true);
}

void SettingsScreen::CancelReset() { resetConfirm->SetActive(false); }

// Everything stored goes, and the running game takes the fresh values at once:
// the starting wallet, the first car, a new nick, the default settings and touch layout.
void SettingsScreen::ConfirmReset() {
  if (!confirmOpen()) return;
  resetConfirm->SetActive(false);
  // Read before the wipe, which takes the stored size with it; afterwards only the real window
  // size or the default would be left to find.
  const WindowSize windowSize = windowSizeChoice();
  MasterManager::Instance->DeleteAllPrefs();
  Log::Info("progress reset");
  // Comes after the wipe, so the profile reloads from the emptied store and not from the old
  // progress.
  if (MasterPlayerManager* profile = MasterPlayerManager::Instance) profile->ReloadProgress();
  MasterSoundManager::Instance->EnableEffects();
  MasterSoundManager::Instance->EnableMusic();
  MasterSoundManager::Instance->SetMasterVolume(100);
  QualitySettings::Reset();
  // Neither this nor SetStick below writes to the store. None is needed: with the keys gone, the
  // next start reads kAutoQuality and kDefaultStick as the fallback values.
  SetAutoQuality(true);
  if (controlScheme) controlScheme->SetScheme(ControlScheme::EightDirection);
  SetStick(kDefaultStick);
  if (TouchLayoutEditor::Instance) TouchLayoutEditor::Instance->ResetLayout();
  if (KeyBindings::Instance) KeyBindings::Instance->Load();  // the store holds none now: the default keys
  // The display stays as it is: full screen or the window at its size.
  Store().SetInt(FULL_SCREEN_SAVE_KEY, Screen::fullScreen ? 1 : 0);
  // Puts back the size saved above, so the next start finds the same choice.
  Store().SetString(WINDOW_SIZE_SAVE_KEY, FormatWindowSize(windowSize));
  Store().Save();
  // Runs last, once the store and the live objects hold the fresh values the labels are read from.
  Refresh();
}

}  // namespace vantor::game
