/*
 * Creates the game's screens as trees of UI objects and hands pointers to the parts that change
 * during play to the director, the player profile, the car controller and the intro.
 * BuildInterface drives the work: it makes one main canvas, has a builder add each screen to it,
 * then switches off the garage, gameplay and end panels so that the welcome panel comes first.
 * Later steps read pointers that earlier ones stored, so the order of calls matters. The loading
 * screen and the transition mask sit on a second canvas that is sorted above the main one.
 */
#include "game/scene/InterfaceBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/director/MasterSoundManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/MaskCanvas.h"
#include "game/presentation/MaskCover.h"
#include "game/scene/LeaderboardBuilder.h"
#include "game/scene/MatchEndInterface.h"
#include "game/scene/PauseMenuBuilder.h"
#include "game/scene/KeyBindingsBuilder.h"
#include "game/scene/SettingsBuilder.h"
#include "game/scene/SoundSwitches.h"
#include "game/scene/TouchLayoutBuilder.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

// Both canvases come from here, so they share one scaling rule. The sorting order decides which
// lies on top: the mask canvas uses 100 and the main canvas 0.
RectTransform* CanvasRoot(World& world, const std::string& name, int sortingOrder) {
  GameObject* o = world.CreateObject(name);
  o->layer = 5;
  o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  ScaleForEveryScreen(*o->AddComponent<CanvasScaler>());
  return o->GetComponent<RectTransform>();
}

// A darkening band behind text at the top or bottom of the screen.
void Band(World& world, Transform& panel, const std::string& name, bool top, float height) {
  Image* band = AddImage(world, panel, name, top ? kTop : kBottom, Vec2(0.0f), {1920, height}, Sprite{},
                         Color(1, 1, 1, 1));
  // The two gradient colours swap with the side, so the top and bottom bands mirror each other.
  // The alpha runs between 0 and 0.85, which lets the band fade out instead of ending in a hard
  // edge.
  band->sprite = band->sprite.WithGradient(top ? Color(0.02f, 0.03f, 0.07f, 0.0f) : Color(0.02f, 0.03f, 0.07f, 0.85f),
                                           top ? Color(0.02f, 0.03f, 0.07f, 0.85f) : Color(0.02f, 0.03f, 0.07f, 0.0f));
  // The band is decoration and must not catch taps meant for controls in the same area.
  band->raycastTarget = false;
  // Anchors at x 0 and x 1 tie the band to both side edges of its parent, so it follows the
  // screen's width. The equal y values keep it on one edge: 1 for the top, 0 for the bottom.
  band->GetComponent<RectTransform>()->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
}

// Builds the title screen in its starting state: the logo and the tap hint have zero scale and the
// tap button does not respond. Nothing here reveals them. They are handed to the intro component,
// which has the pointers it needs to do so.
void BuildWelcome(World& world, Transform& canvas, MasterManager& director, FirstMenuCamera& intro) {
  RectTransform* panel = Stretched(world, canvas, "WelcomePanel");
  Band(world, panel->transform(), "TopShade", true, 420);
  Band(world, panel->transform(), "BottomShade", false, 360);
  RectTransform* logo = Element(world, panel->transform(), "Logo", kCenter, {0, 300}, {1200, 360});
  AddText(world, logo->transform(), "Title", kCenter, {0, 50}, {1200, 220}, "VANTOR", 190, palette::kText);
  AddText(world, logo->transform(), "Subtitle", kCenter, {0, -95}, {1200, 110}, "A R E N A", 84, palette::kPlay);
  logo->transform().SetLocalScale(Vec3(0.0f));
  Text* tap = AddText(world, panel->transform(), "TapToPlay", kBottom, {0, 110}, {900, 90}, "TAP TO PLAY", 56,
                      palette::kAccent);
  tap->transform().SetLocalScale(Vec3(0.0f));
  // The handler holds a Ref and tests it, because the button can still exist after the intro
  // component has gone; a tap then does nothing.
  Button* tapButton = AddButton(world, panel->transform(), "TapButton", kCenter, Vec2(0.0f), {1920, 1080}, "",
                                Color(1, 1, 1, 0), [intro = Ref<FirstMenuCamera>(&intro)] {
                                  if (intro) intro->TapToPlay(false);  // the intro removes itself when done
                                });
  // Stretching ties the button to the panel's edges, so it also covers screens that are not 1920
  // by 1080.
  tapButton->GetComponent<RectTransform>()->Stretch();
  tapButton->GetComponent<Image>()->sprite = Sprite{};  // the whole screen is the button; it draws nothing
  tapButton->interactable = false;
  intro.logo = logo;
  intro.taptoplay = tap->GetComponent<RectTransform>();
  intro.tapButton = tapButton;
  intro.welPanel = &panel->gameObject();
  director.welcomePanel = &panel->gameObject();
}

// Fills the profile's display fields while it builds the garage. The handlers capture the director
// and the profile by reference, so both must outlive the buttons. The car list must be complete
// before the call, since the dots are counted from it, and a second call would append another set
// of dots to the profile.
void BuildGarage(World& world, Transform& canvas, MasterManager& director, MasterPlayerManager& profile,
                 MasterSoundManager& sound) {
  RectTransform* panel = Stretched(world, canvas, "GaragePanel");
  Band(world, panel->transform(), "TopShade", true, 260);
  Band(world, panel->transform(), "BottomShade", false, 300);
  // Each with room for the plus button of its currency offer.
  profile.playerMoneyText = AddCurrencyChip(world, panel->transform(), "MoneyChip", kTopLeft, {40, -36}, Icon::Coin,
                                            palette::kCoin, kCurrencyChipButtonRoom);
  profile.playerGemText = AddCurrencyChip(world, panel->transform(), "GemChip", kTopLeft, {40, -124}, Icon::Gem,
                                          palette::kGem, kCurrencyChipButtonRoom);
  profile.carNameText = AddText(world, panel->transform(), "CarName", kTop, {0, -40}, {600, 110}, "", 84);
  RectTransform* dots = Element(world, panel->transform(), "CarDots", kTop, {0, -160}, {600, 40});
  // The count is made signed before the arithmetic below, where an unsigned size would turn
  // negative offsets into huge numbers. With no cars the loop does not run and the row stays
  // empty.
  const int cars = static_cast<int>(profile.vantorCars.size());
  for (int i = 0; i < cars; ++i) {
    // Centres the row whatever the count, with 44 units from dot to dot. Four cars give x = -66,
    // -22, 22 and 66; a single car gives 0. The dots are stored in car order, so a dot's index
    // matches its car's index.
    Image* dot = AddImage(world, dots->transform(), "Dot" + std::to_string(i), kCenter,
                          {(static_cast<float>(i) - (cars - 1) / 2.0f) * 44.0f, 0}, {28, 28}, Sprite::CircleShape(),
                          palette::kText);
    profile.currentCarDots.push_back(&dot->gameObject());
  }

  // Narrow enough to leave the previous-car arrow clear on a 16:9 screen.
  Image* card = AddImage(world, panel->transform(), "StatsCard", kLeft, {40, 40}, {460, 330},
                         Sprite::Panel(28, 3, Color(1, 1, 1, 0.1f)), palette::kPanel);
  AddText(world, card->transform(), "Heading", kTopLeft, {36, -22}, {390, 50}, "CAR STATS", 34, palette::kAccent,
          TextAnchor::MiddleLeft);
  constexpr float kBar = 390.0f;
  // The three bars step down by 78 units, from -90 to -168 to -246. A width of 390 from x = 36
  // ends at 426, inside the card's 460.
  profile.carMaxHealthBar =
      AddStatBar(world, card->transform(), "Health", {36, -90}, "HEALTH", palette::kDanger, kBar);
  profile.carMaxArmorBar = AddStatBar(world, card->transform(), "Armor", {36, -168}, "ARMOR", palette::kGem, kBar);
  profile.carMaxSpeedBar = AddStatBar(world, card->transform(), "Speed", {36, -246}, "SPEED", palette::kCoin, kBar);

  Image* nickCard = AddImage(world, panel->transform(), "NickCard", kBottomLeft, {40, 40}, {700, 190},
                             Sprite::Panel(28, 3, Color(1, 1, 1, 0.1f)), palette::kPanel);
  profile.playerNickField = AddText(world, nickCard->transform(), "Nick", kTopLeft, {32, -18}, {640, 50}, "", 36,
                                    palette::kText, TextAnchor::MiddleLeft);
  profile.playerNickInputField = AddInputField(world, nickCard->transform(), "NickInput", kBottomLeft, {28, 26},
                                               {420, 80}, 14);
  // Only a submit (Return) enters a nick; focusing the field and leaving it is not an entry.
  profile.playerNickInputField->onSubmit.AddListener([&profile](const std::string&) { profile.ChangePlayerNick(); });
  // The button calls the same method as Return in the field, so both ways of entering a nick
  // follow one path.
  AddButton(world, nickCard->transform(), "SaveNickButton", kBottomLeft, {466, 26}, {100, 80}, "OK",
            palette::kAccent, [&profile] { profile.ChangePlayerNick(); }, 36);
  AddIconButton(world, nickCard->transform(), "RandomNickButton", kBottomLeft, {582, 26}, 80, Icon::Dice,
                palette::kText, [&profile] { profile.RandomNick(); });

  // A locked car is never taken into a match, whatever state the button swap is in.
  AddButton(world, panel->transform(), "PlayButton", kBottomRight, {-60, 60}, {460, 150}, "PLAY", palette::kPlay,
            [&director, &profile] {
              if (profile.CurrentCarIsOwned()) director.StartGame();
            },
            72);

  // The offsets -40 and -150 here and -260 for the full screen button put the top right controls
  // 110 units apart. Keep that step when adding another.
  AddSoundSwitches(world, panel->transform(), sound, {-40, -36}, {-150, -36});
  AddIconButton(world, panel->transform(), "FullScreenButton", kTopRight, {-260, -36}, 90, Icon::FullScreen,
                palette::kText, [&director] { director.TriggerFullScreen(); });
  director.customizePlayerPanel = &panel->gameObject();
}

// Builds what is seen during a match and connects it to the director, the profile and the car
// controller. It must run before the settings are built, because they take the joystick that is
// stored in drive here.
void BuildGameplay(World& world, Transform& canvas, MasterManager& director, MasterPlayerManager& profile,
                   VantorEightDirectionCarController& drive) {
  RectTransform* panel = Stretched(world, canvas, "GameplayPanel");
  Image* clockBg = AddImage(world, panel->transform(), "ClockBackground", kTop, {0, -24}, {260, 96},
                            Sprite::Panel(30, 3, Color(1, 1, 1, 0.12f)), palette::kPanel);
  director.InGameTimeText = AddText(world, clockBg->transform(), "Clock", kCenter, Vec2(0.0f), {260, 96}, "00:00", 58);
  // Narrow enough to stay clear of the clock on an upright screen (1080 units across).
  Image* killBg = AddImage(world, panel->transform(), "KillBackground", kTopLeft, {40, -24}, {340, 96},
                           Sprite::Panel(30, 3, Color(1, 1, 1, 0.12f)), palette::kPanel);
  // The starting text comes from the director's own formatter, so the wording for zero kills is
  // defined in one place.
  director.inGameKillcounter = AddText(world, killBg->transform(), "KillCounter", kCenter, Vec2(0.0f), {320, 96},
                                       MasterManager::KillCountText(0), 36, palette::kText);
  profile.playerNickText = AddText(world, panel->transform(), "PlayerNick", kTopLeft, {44, -128}, {500, 50}, "", 32,
                                   palette::kTextDim, TextAnchor::MiddleLeft);
  // The button is created without a click handler. Its object is stored in the director before
  // BuildInterface calls BuildPauseMenu with that same director.
  Button* pause = AddIconButton(world, panel->transform(), "PauseButton", kTopRight, {-40, -28}, 100, Icon::Pause,
                                palette::kText, nullptr);
  director.inGamePauseButton = &pause->gameObject();

  // The stick floats: a touch anywhere in the lower left area brings the base under
  // the thumb. The area itself is invisible; it stops short of the boost button
  // also on an upright screen.
  Image* stickArea = AddImage(world, panel->transform(), "Joystick", kBottomLeft, Vec2(0.0f), {640, 620}, Sprite{},
                              Color(0, 0, 0, 0));
  Image* stickBase = AddImage(world, stickArea->transform(), "Background", kBottomLeft, Vec2(0.0f), {340, 340},
                              Sprite::CircleShape(6, Color(1, 1, 1, 0.35f)), Color(0.05f, 0.07f, 0.12f, 0.45f));
  RectTransform* baseRect = stickBase->GetComponent<RectTransform>();
  // With the pivot in the middle, the anchored position is the circle's centre. At (290, 280) a
  // 340 unit circle spans 120 to 460 across and 110 to 450 up, which lies inside the 640 by 620
  // touch area.
  baseRect->SetPivot(Vec2(0.5f));
  baseRect->SetAnchoredPosition({290, 280});
  Image* knob = AddImage(world, stickBase->transform(), "Handle", kCenter, Vec2(0.0f), {150, 150},
                         Sprite::CircleShape(4, Color(1, 1, 1, 0.6f)), Color(0.85f, 0.9f, 1.0f, 0.8f));
  // The knob ignores touches, so it cannot take them from the stick while it lies under the thumb.
  knob->raycastTarget = false;
  auto* stick = stickArea->gameObject().AddComponent<ZekVariableJoystick>();
  stick->background = baseRect;
  stick->handle = knob->GetComponent<RectTransform>();
  stick->joystickType = JoystickType::Floating;
  stick->keyboardEnable = true;
  stick->deadZone = 0.05f;
  // Only the visible base is hidden. The joystick component sits on the area object, which stays
  // active and can still receive touches once the component is enabled.
  stickBase->gameObject().SetActive(false);
  stick->SetEnabled(false);  // switched on when the match's start countdown ends
  drive.joystick = stick;

  Image* boost = AddImage(world, panel->transform(), "BoostButton", kBottomRight, {-120, 120}, {250, 250},
                          Sprite::CircleShape(5, Color(1, 1, 1, 0.35f)), Color(0.05f, 0.07f, 0.12f, 0.55f));
  Image* gauge = AddImage(world, boost->transform(), "Gauge", kCenter, Vec2(0.0f), {230, 230}, Sprite::RingShape(18),
                          palette::kAccent);
  // The ring is drawn as a partial circle, so the car controller can use its fill amount as a
  // gauge. It takes no touches, which leaves presses to the round button underneath that carries
  // the controller component.
  gauge->fillMethod = FillMethod::Radial360;
  gauge->fillOrigin = 2;
  gauge->raycastTarget = false;
  AddText(world, boost->transform(), "Label", kCenter, Vec2(0.0f), {230, 80}, "BOOST", 40);
  drive.boostButtonImage = gauge;
  drive.boostButton = boost->gameObject().AddComponent<VantorCustomButtonController>();
  BuildLeaderboard(world, panel->transform(), director);
  director.gameplayPanel = &panel->gameObject();
}

// Builds the transition layer on its own canvas. MaskCanvas and MaskCover share the same mask
// element, so a change to its scale by one is seen by the other.
void BuildMask(World& world, MasterManager& director) {
  RectTransform* root = CanvasRoot(world, "MaskCanvas", 100);
  auto* mask = root->gameObject().AddComponent<MaskCanvas>();
  mask->mask = Element(world, root->transform(), "Mask", kCenter, Vec2(0.0f), {480, 480});
  // Five times 480 is 2400 units, more than the diagonal of a 1920 by 1080 screen (about 2203), so
  // at the start the mask's extent reaches past the corners.
  mask->mask->transform().SetLocalScale(Vec3(5.0f));
  Image* cover = AddImage(world, root->transform(), "Cover", kCenter, Vec2(0.0f), {480, 480}, Sprite::RingShape(10),
                          Color(0.04f, 0.05f, 0.09f, 1.0f));
  RectTransform* loading = Stretched(world, root->transform(), "LoadingScreen");
  AddText(world, loading->transform(), "Label", kCenter, {0, 40}, {900, 100}, "GET READY", 72, palette::kText);
  Image* track = AddImage(world, loading->transform(), "LoadingTrack", kCenter, {0, -70}, {720, 26}, Sprite::Panel(13),
                          Color(1, 1, 1, 0.12f));
  Image* bar = AddImage(world, track->transform(), "LoadingBar", kCenter, Vec2(0.0f), {720, 26}, Sprite::Panel(13),
                        palette::kAccent);
  // The bar has the same size as its track, so the fill amount is the progress: 0.5 would cover
  // 360 of the 720 units. It starts empty.
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  loading->gameObject().SetActive(false);
  mask->lBar = bar;
  auto* coverer = root->gameObject().AddComponent<MaskCover>();
  coverer->mask = mask->mask;
  coverer->cover = cover;
  coverer->hideWhenOpen = &loading->gameObject();
  director.LoadingScreen = &loading->gameObject();
}

}  // namespace

// The director's menuCamera must be set before this call, since the intro component is added to
// its object.
void BuildInterface(World& world, MasterManager& director, MasterPlayerManager& profile, MasterSoundManager& sound,
                    VantorEightDirectionCarController& drive) {
  RectTransform* canvas = CanvasRoot(world, "Canvas", 0);
  auto* intro = director.menuCamera->gameObject().AddComponent<FirstMenuCamera>();
  BuildWelcome(world, canvas->transform(), director, *intro);
  BuildGarage(world, canvas->transform(), director, profile, sound);
  // This can be set only now: BuildGarage has just stored the panel, and it was not yet known when
  // the intro was created.
  intro->customPanel = director.customizePlayerPanel;
  BuildGameplay(world, canvas->transform(), director, profile, drive);
  BuildGameEnd(world, canvas->transform(), director, profile, sound);
  BuildRevivePopUp(world, canvas->transform());
  PauseMenu* pauseMenu = BuildPauseMenu(world, canvas->transform(), director);
  // Both dereferences rely on earlier steps: BuildGameplay stored the joystick and BuildPauseMenu
  // returned the menu.
  BuildSettings(world, canvas->transform(), director, *drive.joystick, *pauseMenu);
  BuildTouchLayoutEditor(world, canvas->transform());
  // Must follow BuildSettings, because it looks up the keys row inside the settings screen to
  // attach its opening handler.
  BuildKeyBindingsScreen(world, canvas->transform());
  // The panels are switched off after the builders above have run, so those work on active
  // objects. The three pointers must be set by then, as they are used without a check.
  for (GameObject* panel : {director.customizePlayerPanel, director.gameplayPanel, director.gameEndedPanel})
    panel->SetActive(false);
  BuildMask(world, director);
}

}  // namespace vantor::game
