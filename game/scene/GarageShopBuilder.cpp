/*
 * Fills the garage panel with its shop controls and hands pointers to them to the profile, the
 * spin wheel and the currency offers, which do the actual buying and rewarding. Button callbacks
 * lead into those controllers, and the controllers reach back into the widgets through the stored
 * pointers. The panel must already hold the play button and the wallet chips, and the menu camera
 * and display parent must be set, because they are looked up or dereferenced without a check.
 * Creation order matters too: later siblings lie on top, and the upright layout finds finished
 * controls by name. The click sounds are a separate pass over the buttons that exist when it runs.
 */
#include "game/scene/GarageShopBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameIcons.h"
#include "game/director/MasterManager.h"
#include "game/economy/CarColorMenuButton.h"
#include "game/economy/GemPopUpController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/economy/MenuCameraController.h"
#include "game/economy/MoneyPopUpController.h"
#include "game/economy/RotatingCarController.h"
#include "game/economy/SmokeColorMenuButton.h"
#include "game/economy/SpinController.h"
#include "game/economy/SpinItem.h"
#include "game/presentation/BuyMenuAnim.h"
#include "game/presentation/ButtonSound.h"
#include "game/presentation/OrientationLayout.h"
#include "game/presentation/PlayBuyButtonAnim.h"
#include "game/presentation/PopUpAnim.h"
#include "game/scene/GameAudio.h"
#include "game/scene/SceneContent.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

// The menu is 600 wide and hangs from the right edge, so 640 puts it fully outside with 40 units
// to spare. A wider menu needs a larger value, or a strip of it would show while closed.
constexpr float kMenuClosedX = 640.0f;  // side menus rest this far right of the screen edge

// The play and buy buttons share one anchor on the screen's bottom edge; the swap
// moves them between (10, 32), in view, and (10, -196), below the edge.
constexpr Vec2 kSwapAnchorWide{0.82f, 0.0f}, kSwapAnchorTall{0.5f, 0.0f};

// Both buttons get the same anchor and pivot, so one pair of swap positions means the same place
// on the screen for either of them.
void AnchorForSwap(RectTransform* rect, Vec2 position) {
  rect->SetAnchors(kSwapAnchorWide, kSwapAnchorWide);
  rect->SetPivot(kBottom);
  rect->SetAnchoredPosition(position);
}

// An amount with its currency icon just left of the text.
Text* PriceLabel(World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Icon icon,
                 const Color& iconColor, float fontSize, float width = 160.0f) {
  Text* label = AddText(world, parent, name, anchor, position, {width, 70}, "0", fontSize, palette::kText,
                        TextAnchor::MiddleLeft);
  // The icon is a child of the label, so switching the label's object on or off takes the icon
  // along. At -58 and 50 wide it ends 8 units before the text. It ignores taps, so a price lying
  // on a button does not block that button.
  AddImage(world, label->transform(), "Icon", kLeft, {-58, 0}, {50, 50}, IconSprite(icon), iconColor)
      ->raycastTarget = false;
  return label;
}

// A pop-up: a dimming backdrop that catches taps once open and a window that grows from nothing.
struct PopUp {
  // Opens and closes the pop-up; callers capture this pointer in their button callbacks.
  PopUpAnim* anim;
  // Parent for the pop-up's contents, so they grow and shrink with it.
  RectTransform* window;
};

PopUp AddPopUp(World& world, Transform& parent, const std::string& name, Vec2 size, const std::string& title) {
  RectTransform* root = Stretched(world, parent, name);
  Image* backdrop = AddImage(world, root->transform(), "Backdrop", kCenter, Vec2(0.0f), {1920, 1080}, Sprite{},
                             Color(0.01f, 0.02f, 0.05f, 0.0f));
  // Replaces the 1920 by 1080 size given above, so the backdrop covers the parent at other window
  // shapes too.
  backdrop->GetComponent<RectTransform>()->Stretch();
  // The closed backdrop is transparent but still covers the whole panel; if it took taps now, the
  // garage underneath could not be used.
  backdrop->raycastTarget = false;
  Image* window = AddImage(world, root->transform(), "Window", kCenter, Vec2(0.0f), size,
                           Sprite::Panel(40, 4, Color(1, 1, 1, 0.14f)), palette::kWindow);
  // Closed means scaled to nothing, not switched off: the object stays active, so its components
  // can run and its children can be looked up while the rest of the garage is built.
  window->transform().SetLocalScale(Vec3(0.0f));
  AddText(world, window->transform(), "Title", kTop, {0, -30}, {size.x - 60, 90}, title, 64, palette::kAccent);
  auto* anim = root->gameObject().AddComponent<PopUpAnim>();
  anim->targetTransform = window->GetComponent<RectTransform>();
  anim->panel = backdrop;
  FitOnScreen(*root, size);
  return {anim, window->GetComponent<RectTransform>()};
}

// Escape or a controller's east button presses the pop-up's way out, as a tap would
// (so the close button of a turning wheel stays shut). The pop-up's screen is made
// here when its own wake is still to come.
void BackPresses(PopUpAnim& popUp, Button& way) {
  Modal* modal = popUp.GetComponent<Modal>();
  // A second Modal on the same object is avoided by reusing one that is already there.
  if (!modal) modal = popUp.gameObject().AddComponent<Modal>();
  // The button is captured by reference, so it has to live as long as the pop-up. Callers here
  // pass a button from inside the pop-up's own window.
  modal->onBack = [&way] { way.Press(); };
}

// A side menu that slides in from the right, with a backdrop that closes it when tapped.
struct SideMenu {
  BuyMenuAnim* anim;
  // The sliding panel itself; swatches and buy buttons are added under it so that they move with
  // it.
  Transform* body;
};

// Builds the menu closed, at its resting place beyond the right edge. The backdrop is created
// first so that it lies under the menu, and both are children of the same panel. The caller only
// has to add contents to the body and connect a button that slides it in.
SideMenu AddSideMenu(World& world, Transform& panel, const std::string& name, const std::string& title) {
  Image* backdrop = AddImage(world, panel, name + "Backdrop", kCenter, Vec2(0.0f), {1920, 1080}, Sprite{},
                             Color(0, 0, 0, 0));
  backdrop->GetComponent<RectTransform>()->Stretch();
  // As with the pop-ups, an invisible full-size image must not take taps while the menu is closed.
  backdrop->raycastTarget = false;
  Image* menu = AddImage(world, panel, name, kRight, {kMenuClosedX, 0}, {600, 700},
                         Sprite::Panel(36, 4, Color(1, 1, 1, 0.14f)), palette::kWindow);
  // Clear of the close button in the top right corner.
  AddText(world, menu->transform(), "Title", kTop, {-40, -24}, {440, 80}, title, 52, palette::kAccent);
  auto* anim = menu->gameObject().AddComponent<BuyMenuAnim>();
  anim->targetTransform = menu->GetComponent<RectTransform>();
  anim->panel = backdrop;
  auto* close = backdrop->gameObject().AddComponent<Button>();
  // Closing passes the same x at which the menu was built, so it returns exactly to its resting
  // place. The test for being shown below relies on this.
  close->onClick.AddListener([anim] { anim->Disable(kMenuClosedX); });
  // In view (partly, while it slides) the menu is a screen over the garage; a tap beside it closes it.
  auto* modal = menu->gameObject().AddComponent<Modal>();
  // One unit of slack keeps a menu resting at 640 from counting as open through rounding: the
  // limit is 639. At x = 300, halfway through a slide, it still counts as shown, and so does the
  // open position 0.
  modal->shown = [rect = anim->targetTransform] { return rect->anchoredPosition().x < kMenuClosedX - 1.0f; };
  modal->onTapOutside = [anim] { anim->Disable(kMenuClosedX); };
  Button* closeButton = AddIconButton(world, menu->transform(), "CloseButton", kTopRight, {-24, -24}, 76,
                                      Icon::ArrowRight, palette::kText, [anim] { anim->Disable(kMenuClosedX); });
  // Going back presses the real close button instead of calling the animation, so a press by key
  // and a press by tap take one path.
  modal->onBack = [closeButton] { closeButton->Press(); };
  return {anim, &menu->transform()};
}

// The two buy buttons of a side menu: coin price and gem price, each opening the confirmation.
void AddMenuBuyButtons(World& world, Transform& menu, const std::string& prefix, Button*& money, Text*& moneyPrice,
                       Button*& gem, Text*& gemPrice, std::function<void(int)> check) {
  // The button and text pointers are references to the caller's fields, so creating the widgets
  // also fills those fields. The check callback is captured by copy because the parameter is gone
  // once this function returns. It receives 0 for coins and 1 for gems, the same codes that the
  // confirmation buttons pass on when buying.
  money = AddButton(world, menu, prefix + "MoneyButton", kBottom, {-140, 40}, {250, 110}, "", palette::kPanelLight,
                    [check] { check(0); });
  moneyPrice = PriceLabel(world, money->transform(), "Price", kCenter, {40, 0}, Icon::Coin, palette::kCoin, 40);
  gem = AddButton(world, menu, prefix + "GemButton", kBottom, {140, 40}, {250, 110}, "", palette::kPanelLight,
                  [check] { check(1); });
  gemPrice = PriceLabel(world, gem->transform(), "Price", kCenter, {40, 0}, Icon::Gem, palette::kGem, 40);
  // Both start hidden, as no colour has been picked yet. The pointers left in the caller's fields
  // are the way to show them later.
  money->gameObject().SetActive(false);
  gem->gameObject().SetActive(false);
}

// Adds one swatch per catalogue colour and registers it with the profile. A swatch's index is its
// place in the catalogue's colour list, and the paint materials are created in that same order, so
// one number names both the swatch and the material.
void BuildPaintMenu(World& world, Transform& panel, MasterPlayerManager& profile, const SceneContent& content,
                    Button& openButton) {
  SideMenu menu = AddSideMenu(world, panel, "PaintMenu", "PAINT");
  const auto& colors = content.catalogue.paintColors;
  for (size_t i = 0; i < colors.size(); ++i) {
    const int index = static_cast<int>(i);
    // The offset of 2 centres a row of five: the swatches run from x = -208 to 208, and at 92 wide
    // they stand 12 units apart. The index is copied into the callback, while the profile is held
    // by reference and must outlive the button.
    Button* b = AddIconButton(world, *menu.body, "Paint" + std::to_string(i), kCenter,
                              {(static_cast<float>(i) - 2.0f) * 104.0f, 90}, 92, Icon::Lock, palette::kText,
                              [&profile, index] { profile.ShowColor(index); });
    // The button's own background serves as the colour sample, with the lock icon and the number
    // drawn over it.
    b->GetComponent<Image>()->color = colors[i];
    auto* entry = b->gameObject().AddComponent<CarColorMenuButton>();
    entry->buttonIndex = index;
    // The lock is the icon made along with the button, found by its child name. Renaming that
    // child would make the lookup fail, and its result is used unchecked.
    entry->unlockedImage = b->transform().Find("Icon")->gameObject().GetComponent<Image>();
    entry->text = &AddText(world, b->transform(), "Number", kCenter, Vec2(0.0f), {92, 92}, std::to_string(i + 1), 40)
                       ->gameObject();
    profile.carColorMenuButtons.push_back(entry);
  }
  // The hint line is also stored as the profile's text for the chosen colour, so the profile can
  // replace the wording. The similar line in the smoke menu is not stored and stays fixed.
  profile.colorIndexText = AddText(world, *menu.body, "Hint", kCenter, {0, -40}, {520, 60},
                                   "Tap a colour to try it on", 32, palette::kTextDim);
  AddMenuBuyButtons(world, *menu.body, "BuyPaint", profile.buyMoneyButton, profile.colorPriceMoneyText,
                    profile.buyGemButton, profile.colorPriceGemText, [&profile](int v) { profile.CheckColorIsBuyable(v); });
  // An x of 0 brings the menu flush with the right edge. The animation pointer is copied out
  // because the local struct ends with this function.
  openButton.onClick.AddListener([anim = menu.anim] { anim->Enable(0.0f); });
}

void BuildSmokeMenu(World& world, Transform& panel, MasterPlayerManager& profile, const SceneContent& content,
                    Button& openButton) {
  SideMenu menu = AddSideMenu(world, panel, "SmokeMenu", "WHEEL SMOKE");
  const auto& colors = content.catalogue.smokeColors;
  // Centres a row of any length: with six colours this is -2.5, which gives x from -220 to 220 in
  // steps of 88. The size becomes a float before the subtraction, so an empty list cannot wrap
  // round to a huge number; the loop then simply adds nothing.
  const float first = -(static_cast<float>(colors.size()) - 1.0f) / 2.0f;
  for (size_t i = 0; i < colors.size(); ++i) {
    const int index = static_cast<int>(i);
    Button* b = AddIconButton(world, *menu.body, "Smoke" + std::to_string(i), kCenter,
                              {(first + static_cast<float>(i)) * 88.0f, 90}, 80, Icon::Lock, palette::kText,
                              [&profile, index] { profile.ShowWheelSmokeColor(index); });
    auto* entry = b->gameObject().AddComponent<SmokeColorMenuButton>();
    entry->buttonIndex = index;
    // Unlike a paint swatch, this one is not coloured here. The entry gets the image to colour,
    // and its index points into the smoke colours that the profile receives in BuildGarageShop.
    entry->colorImage = b->GetComponent<Image>();
    entry->unlockedImage = b->transform().Find("Icon")->gameObject().GetComponent<Image>();
    profile.smokeButtons.push_back(entry);
  }
  AddText(world, *menu.body, "Hint", kCenter, {0, -40}, {520, 60}, "Tap a colour to try it on", 32, palette::kTextDim);
  AddMenuBuyButtons(world, *menu.body, "BuySmoke", profile.buySmokeMoneyButton, profile.smokePriceMoneyText,
                    profile.buySmokeGemButton, profile.smokePriceGemText,
                    [&profile](int v) { profile.CheckSmokeIsBuyable(v); });
  openButton.onClick.AddListener([anim = menu.anim] { anim->Enable(0.0f); });
}

// Builds the confirmation and the refusal shown around a purchase. Car, paint and smoke share one
// confirmation window, with a separate YES button for each combination of item and currency.
void BuildPurchasePopUps(World& world, Transform& panel, MasterPlayerManager& profile) {
  PopUp sure = AddPopUp(world, panel, "AreYouSurePopUp", {820, 440}, "ARE YOU SURE?");
  Transform& window = sure.window->transform();
  profile.confirmationText =
      AddText(world, window, "Question", kCenter, {0, 30}, {740, 70}, "", 40, palette::kText);
  struct Confirm {
    const char* name;
    // A reference to a pointer inside the profile, so the loop below can write the new button
    // straight into it. The elements being const does not prevent that, since only the reference
    // is fixed and not what it refers to.
    GameObject*& field;
    std::function<void()> buy;
  };
  const Confirm confirms[] = {
      {"ConfirmCarMoney", profile.confirmBuyWithMoneyButton, [&profile] { profile.BuyCarWithMoney(); }},
      {"ConfirmCarGem", profile.confirmBuyWithGemsButton, [&profile] { profile.BuyCarWithGem(); }},
      {"ConfirmPaintMoney", profile.confirmColorBuyMoneyButton, [&profile] { profile.BuyColor(0); }},
      {"ConfirmPaintGem", profile.confirmColorBuyGemButton, [&profile] { profile.BuyColor(1); }},
      {"ConfirmSmokeMoney", profile.confirmSmokeBuyMoneyButton, [&profile] { profile.BuySmoke(0); }},
      {"ConfirmSmokeGem", profile.confirmSmokeBuyGemButton, [&profile] { profile.BuySmoke(1); }},
  };
  for (const Confirm& c : confirms) {
    // The six YES buttons lie on the same spot and differ only in what they buy. At most one may
    // be active at a time; with two, the upper one would take the tap and could buy the wrong
    // thing.
    c.field = &AddButton(world, window, c.name, kBottom, {-180, 50}, {300, 120}, "YES", palette::kPlay, c.buy, 52)
                   ->gameObject();
    // Switched off until a purchase is being confirmed, so an unprepared window offers only NO.
    c.field->SetActive(false);
  }
  // The way back is NO, so Escape closes the question without buying.
  BackPresses(*sure.anim, *AddButton(world, window, "CancelButton", kBottom, {180, 50}, {300, 120}, "NO",
                                     palette::kPanelLight, [anim = sure.anim] { anim->Disable(); }, 52));
  profile.areYouSureScreen = sure.anim;

  // Narrow enough to leave the car arrows beside it clear while it shrinks away.
  PopUp broke = AddPopUp(world, panel, "NoMoneyPopUp", {720, 460}, "NOT ENOUGH");
  // Two empty lines, one above the other, that the profile fills: the larger at y = 50 for the
  // message, the smaller at y = -20 for the missing amount.
  profile.youHaveNoCurrencyText =
      AddText(world, broke.window->transform(), "Message", kCenter, {0, 50}, {660, 80}, "", 48, palette::kDanger);
  profile.missingCurrencyText =
      AddText(world, broke.window->transform(), "Missing", kCenter, {0, -20}, {660, 56}, "", 36, palette::kText);
  BackPresses(*broke.anim, *AddButton(world, broke.window->transform(), "OkButton", kBottom, {0, 40}, {300, 120}, "OK",
                                      palette::kAccent, [anim = broke.anim] { anim->Disable(); }, 52));
  profile.youHaveNoMoneyScreen = broke.anim;
}

// The wheel: prize i sits 45 × i degrees round from the pointer, against the
// wheel's turning sense, so that turning by 45 × i brings it under the pointer.
void BuildSpinScreen(World& world, Transform& panel, GameObject& managers, const SceneContent& content,
                     const std::shared_ptr<AudioMixerGroup>& effects, Button& openButton) {
  // The spin controller lives under the managers, while its wheel, buttons and prizes are children
  // of the pop-up's window and are handed to it by pointer.
  PopUp screen = AddPopUp(world, panel, "SpinScreen", {1040, 800}, "LUCKY SPIN");
  Transform& window = screen.window->transform();
  // The title stands over the buttons: the wheel's pointer takes the top of the left half.
  Text* title = window.Find("Title")->gameObject().GetComponent<Text>();
  title->fontSize = 54;
  title->GetComponent<RectTransform>()->SetAnchoredPosition({190, -40});
  title->GetComponent<RectTransform>()->SetSizeDelta({380, 80});
  auto* spin = world.CreateObject("SpinWheel", &managers.transform())->AddComponent<SpinController>();
  Image* wheel = AddImage(world, window, "Wheel", kLeft, {40, -40}, {560, 560}, Sprite::CircleShape(10, palette::kAccent),
                          palette::kPanelLight);
  // The wheel must turn about its own middle, so the pivot moves from the left edge to the centre.
  // The x of 320 on the next line makes up for it: 40 + 560 / 2, which leaves the wheel where it
  // was.
  wheel->GetComponent<RectTransform>()->SetPivot(Vec2(0.5f));
  wheel->GetComponent<RectTransform>()->SetAnchoredPosition({320, -40});
  spin->wheel = &wheel->transform();
  const auto& prizes = content.catalogue.spinPrizes;
  for (size_t i = 0; i < prizes.size(); ++i) {
    // Steps of 45 degrees fill the circle with eight prizes. Prize 0 stays at the top under the
    // pointer, and prize 2 is set at -90, so a turn of +90 brings it up.
    const float around = -45.0f * static_cast<float>(i);
    RectTransform* divider = Element(world, wheel->transform(), "Divider" + std::to_string(i), kCenter, Vec2(0.0f),
                                     {560, 560});
    // Dividers lie half a segment past their prize: -22.5 after prize 0 and -67.5 after prize 1,
    // midway between neighbouring labels.
    divider->transform().SetLocalRotation(math::Euler(0, 0, around - 22.5f));
    // The line starts 10 units inside the rim and is 260 long, so on a wheel of radius 280 it ends
    // 10 units short of the centre. The hub, added later, covers the inner part.
    AddImage(world, divider->transform(), "Line", kTop, {0, -10}, {6, 260}, Sprite{}, Color(1, 1, 1, 0.25f))
        ->raycastTarget = false;
    // Each slot is as large as the wheel and centred on it. Rotating the slot therefore swings
    // whatever is placed at its top edge along the rim, and label and icon need no trigonometry.
    RectTransform* slot = Element(world, wheel->transform(), "Slot" + std::to_string(i), kCenter, Vec2(0.0f), {560, 560});
    slot->transform().SetLocalRotation(math::Euler(0, 0, around));
    const bool cash = prizes[i].isCash;
    // The amount sits near the rim, where its segment is widest (about 150 units across
    // at the label's inner edge), the icon further in: neighbours never touch.
    Image* icon = AddImage(world, slot->transform(), "Icon", kTop, {0, -148}, {64, 64},
                           IconSprite(cash ? Icon::Coin : Icon::Gem), cash ? palette::kCoin : palette::kGem);
    icon->raycastTarget = false;
    Text* value = AddText(world, slot->transform(), "Value", kTop, {0, -46}, {146, 54}, "", 42);
    value->wrap = false;
    auto* item = slot->gameObject().AddComponent<SpinItem>();
    item->isCash = cash;
    item->value = prizes[i].value;
    item->luck = prizes[i].luck;
    item->text = value;
    item->image = icon;
    // The order in this list has to match the angles: the item at position i is the one drawn at
    // 45 × i degrees.
    spin->spinItems.push_back(item);
  }
  AddImage(world, wheel->transform(), "Hub", kCenter, Vec2(0.0f), {120, 120}, Sprite::CircleShape(6, palette::kAccent),
           palette::kPanel)->raycastTarget = false;
  // A child of the window and not of the wheel, so it stands still while the wheel turns. Its
  // middle is at 284 + 36 = 320, straight above the wheel's centre, and its lower edge at 254 is
  // 14 units above the rim at 240.
  AddImage(world, window, "Pointer", kLeft, {284, 290}, {72, 72}, IconSprite(Icon::ArrowDown), palette::kPlay)
      ->raycastTarget = false;

  // Adds a hidden reward icon in the middle of the window and writes its object and transform into
  // the controller's fields through the two reference parameters. It captures locals by reference,
  // so it may only be called within this function.
  auto anim = [&](const char* name, Icon icon, const Color& color, GameObject*& object, Transform*& placement) {
    Image* image = AddImage(world, window, name, kCenter, Vec2(0.0f), {150, 150}, IconSprite(icon), color);
    image->raycastTarget = false;
    object = &image->gameObject();
    placement = &image->transform();
    object->SetActive(false);
  };
  anim("MoneyAnim", Icon::Coin, palette::kCoin, spin->moneyAnim, spin->moneyAnimTransform);
  anim("GemAnim", Icon::Gem, palette::kGem, spin->gemAnim, spin->gemAnimTransform);

  Button* free = AddButton(world, window, "FreeSpinButton", kRight, {-40, 120}, {380, 130}, "FREE SPIN",
                           palette::kPlay, [spin] { spin->Spin(true); }, 50);
  AddText(world, free->transform(), "Caption", kBottom, {0, -44}, {380, 40}, "watch a short video", 28,
          palette::kTextDim);
  Button* paid = AddButton(world, window, "PaidSpinButton", kRight, {-40, -80}, {380, 130}, "", palette::kAccent,
                           [spin] { spin->Spin(false); });
  // The button was made with an empty caption; its label is filled in here and moved 70 units left
  // to leave room for the price on the right half.
  Text* spinLabel = paid->transform().Find("Label")->gameObject().GetComponent<Text>();
  spinLabel->text = "SPIN";
  spinLabel->fontSize = 50;
  spinLabel->GetComponent<RectTransform>()->SetAnchoredPosition({-70, 0});
  // The price shown comes from the controller's own constant, so the caption follows when that
  // constant changes.
  PriceLabel(world, paid->transform(), "Price", kCenter, {110, 0}, Icon::Gem, palette::kGem, 50, 120)->text =
      FormatN0(SpinController::kSpinPrice);
  Button* close = AddIconButton(world, window, "CloseButton", kTopRight, {-30, -30}, 86, Icon::ArrowRight,
                                palette::kText, [a = screen.anim] { a->Disable(); });
  BackPresses(*screen.anim, *close);
  spin->freeButton = free;
  // These are the buttons the controller manages besides the free one. The garage's button that
  // opens this screen is among them although it lies outside the window.
  spin->buttons = {paid, close, &openButton};
  Image* blocker = AddImage(world, window, "SpinBlocker", kCenter, Vec2(0.0f), {1040, 800}, Sprite{}, Color(0, 0, 0, 0));
  // It starts out letting taps through; the controller receives it in its image list to change
  // that.
  blocker->raycastTarget = false;
  blocker->transform().SetSiblingIndex(1);  // under the buttons: a tap beside them stops here while the wheel turns
  spin->images = {blocker};
  spin->spinSound = AddSound(world, spin->gameObject(), "SpinSound", "spin", effects);
  spin->spinWinSound = AddSound(world, spin->gameObject(), "WinSound", "win", effects);
  openButton.onClick.AddListener([a = screen.anim] { a->Enable(); });
}

// A currency offer: its pop-up, its controller beside the managers and the plus button on the wallet chip.
void BuildOffer(World& world, Transform& panel, CurrencyPopUpController& offer, bool gems,
                const std::shared_ptr<AudioMixerGroup>& effects, GameObject*& animObject, Transform*& animTransform,
                Transform*& animStart) {
  // The flag picks the reward, texts, icon and wallet chip together. The animation fields have
  // different names in the two controllers, so the caller passes them as references and this
  // function fills them.
  const int amount = gems ? GemPopUpController::kReward : MoneyPopUpController::kReward;
  PopUp popUp = AddPopUp(world, panel, gems ? "GemPopUp" : "MoneyPopUp", {760, 620}, gems ? "FREE GEMS" : "FREE COINS");
  Transform& window = popUp.window->transform();
  const Icon icon = gems ? Icon::Gem : Icon::Coin;
  const Color color = gems ? palette::kGem : palette::kCoin;
  Image* big = AddImage(world, window, "Icon", kCenter, {0, 90}, {170, 170}, IconSprite(icon), color);
  big->raycastTarget = false;
  AddText(world, window, "Amount", kCenter, {0, -40}, {600, 80}, "+" + FormatN0(amount), 64, palette::kText);
  AddText(world, window, "Caption", kCenter, {0, -100}, {640, 50}, "Watch a short video to get them", 32,
          palette::kTextDim);
  // The offer is captured by reference. It sits on its own object under the managers and has to
  // outlive this button.
  Button* watch = AddButton(world, window, "WatchButton", kBottom, {-150, 50}, {260, 110}, "WATCH", palette::kPlay,
                            [&offer] { offer.WatchAd(); }, 48);
  Button* close = AddButton(world, window, "CloseButton", kBottom, {150, 50}, {260, 110}, "CLOSE",
                            palette::kPanelLight, [a = popUp.anim] { a->Disable(); }, 48);
  BackPresses(*popUp.anim, *close);
  // Created after the buttons, so the flying reward is drawn over them. It stays switched off
  // until a reward is to be shown.
  Image* flying = AddImage(world, window, "RewardAnim", kCenter, Vec2(0.0f), {220, 220}, IconSprite(icon), color);
  flying->raycastTarget = false;
  flying->gameObject().SetActive(false);
  animObject = &flying->gameObject();
  animTransform = &flying->transform();
  // The large still icon marks where the flight begins, so moving that icon moves the start of the
  // animation with it.
  animStart = &big->transform();
  offer.popUpAnim = popUp.anim;
  offer.buttons = {watch, close};
  offer.audioSource = AddSound(world, offer.gameObject(), "RewardSound", "win", effects);
  // The chip belongs to the panel built earlier and is used without a check, so its name must
  // match. The plus button sits on the chip, outside the pop-up, and can therefore open it.
  Transform* chip = panel.Find(gems ? "GemChip" : "MoneyChip");
  offer.plusButton = AddButton(world, *chip, "PlusButton", kRight, {-10, 0}, {58, 58}, "+", palette::kPlay,
                               [a = popUp.anim] { a->Enable(); }, 48);
}

void BuildCamera(World& world, Transform& panel, MasterManager& director, MasterPlayerManager& profile) {
  // Fully transparent, but unlike the decorative images it keeps taking touches, since it is the
  // surface on which the car is dragged.
  Image* area = AddImage(world, panel, "CarDragArea", kCenter, {0, -20}, {900, 640}, Sprite{}, Color(0, 0, 0, 0));
  area->transform().SetSiblingIndex(0);  // behind every control of the garage
  auto* drag = area->gameObject().AddComponent<RotatingCarController>();
  auto* orbit = director.menuCamera->gameObject().AddComponent<MenuCameraController>();
  // The display parent's own parent is the garage map, whose origin is the stand. The orbit
  // therefore circles the stand and not the turned parent of the car.
  orbit->target = profile.spawnedCarParent->transform().parent();
  // Taken from where the camera stands now, which BuildGarage sets to (0, 3.2, 9.5) from the
  // stand. Anything that moves the camera before this line would change the orbit's starting
  // offset.
  orbit->offset = director.menuCamera->transform().position() - orbit->target->position();
  orbit->currentZoom = 1.0f;
  orbit->pitch = 0.9f;
  orbit->currentYawOffset = 0.0f;
  orbit->rotatingCar = drag;
}

// An upright window is about 1080 units wide and 1920 tall: the controls stack
// above and below the car instead of beside it, and the camera sees wider.
void BuildTallLayout(Transform& panel, MasterManager& director) {
  // On the canvas, which is always shown: the title's show cars are framed for the
  // window's shape too, before the garage opens.
  auto* layout = panel.parent()->gameObject().AddComponent<OrientationLayout>();
  // The lookup is not checked, so each path in the table must name an existing child of the panel.
  // That is why this layout is built after the rest of the shop.
  auto rect = [&panel](const char* path) { return panel.Find(path)->gameObject().GetComponent<RectTransform>(); };
  const struct {
    const char* path;
    OrientationLayout::Placement tall;
  } placements[] = {
      // The wallet chips stack: side by side they would run under the switches.
      {"GemChip", {kTopLeft, {40, -124}}},
      {"CarName", {kTop, {0, -250}}},
      {"CarDots", {kTop, {0, -370}}},
      {"StatsCard", {kTopLeft, {40, -440}}},
      {"PaintButton", {kTopRight, {-40, -440}}},
      {"SmokeButton", {kTopRight, {-40, -560}}},
      {"SpinButton", {kTopRight, {-40, -680}}},
      {"LockImage", {kCenter, {0, 180}}},
      {"PreviousCarButton", {kCenter, {-440, -120}}},
      {"NextCarButton", {kCenter, {440, -120}}},
      {"CarMoneyPrice", {kBottom, {-100, 440}}},
      {"CarGemPrice", {kBottom, {180, 440}}},
      {"NickCard", {kBottomLeft, {40, 220}}},
  };
  for (const auto& p : placements) layout->Add(rect(p.path), p.tall);
  // Play and buy get only a new anchor, from 0.82 of the width to the middle. Their positions
  // belong to the swap animation, and a full placement would work against it.
  layout->AddAnchor(rect("PlayButton"), kSwapAnchorTall);
  layout->AddAnchor(rect("BuyButton"), kSwapAnchorTall);
  layout->camera = director.menuCamera;
  // Read from the camera, so the wide view keeps the angle chosen in BuildGarage, 40 degrees. Only
  // the tall angle is set here.
  layout->wideFieldOfView = director.menuCamera->fieldOfView;
  layout->tallFieldOfView = 62.0f;
}

}  // namespace

// Runs once the interface has made the panel. The order inside matters: first the plain controls,
// then the menus and pop-ups that must cover them, and last the upright layout, which needs them
// to exist.
void BuildGarageShop(World& world, GameObject& managers, MasterManager& director, MasterPlayerManager& profile,
                     const SceneContent& content, const std::shared_ptr<AudioMixerGroup>& effects) {
  Transform& panel = director.customizePlayerPanel->transform();
  BuildCamera(world, panel, director, profile);
  // The profile gets the same colour order that the swatches use, so a swatch index can pick from
  // either list.
  profile.paintMaterials = content.paintMaterials;
  profile.smokeColors = content.catalogue.smokeColors;
  profile.buySound = AddSound(world, managers, "BuySound", "buy", effects);

  AddIconButton(world, panel, "PreviousCarButton", kCenter, {-380, -20}, 110, Icon::ArrowLeft, palette::kText,
                [&profile] { profile.ShowPreviousStats(); });
  AddIconButton(world, panel, "NextCarButton", kCenter, {380, -20}, 110, Icon::ArrowRight, palette::kText,
                [&profile] { profile.ShowNextStats(); });
  Image* lock = AddImage(world, panel, "LockImage", kCenter, {0, 250}, {110, 110}, IconSprite(Icon::Lock),
                         palette::kText);
  lock->raycastTarget = false;
  // The lock and the two price labels start hidden; the profile keeps pointers to them so that it
  // can show them for a car that calls for it.
  lock->gameObject().SetActive(false);
  profile.LockImage = &lock->gameObject();
  profile.carMoneyPriceText = PriceLabel(world, panel, "CarMoneyPrice", kBottom, {-100, 230}, Icon::Coin,
                                         palette::kCoin, 48, 200);
  profile.carGemPriceText = PriceLabel(world, panel, "CarGemPrice", kBottom, {180, 230}, Icon::Gem, palette::kGem, 48, 200);
  profile.carMoneyPriceText->gameObject().SetActive(false);
  profile.carGemPriceText->gameObject().SetActive(false);

  auto* swap = panel.gameObject().AddComponent<PlayBuyButtonAnim>();
  // The play button is made with the interface, not here, and must already be on the panel under
  // this name.
  swap->playButton = panel.Find("PlayButton")->gameObject().GetComponent<RectTransform>();
  AnchorForSwap(swap->playButton, PlayBuyButtonAnim::kShownPosition);
  // An empty holder for both buy buttons, so the swap moves one rectangle. Two buttons of 250 in a
  // width of 520 leave 20 units between them.
  RectTransform* buy = Element(world, panel, "BuyButton", kBottom, Vec2(0.0f), {520, 150});
  AnchorForSwap(buy, PlayBuyButtonAnim::kHiddenPosition);
  Button* buyMoney = AddButton(world, buy->transform(), "BuyMoneyButton", kLeft, Vec2(0.0f), {250, 150}, "",
                               palette::kPlay, [&profile] { profile.CheckCarBuyableWithMoney(); });
  // A second copy of the price, on the button itself. The profile holds it separately from the
  // label above, so both need updating when the car changes.
  profile.carMoneyPriceText2 =
      PriceLabel(world, buyMoney->transform(), "Price", kCenter, {40, 0}, Icon::Coin, palette::kCoin, 44);
  Button* buyGem = AddButton(world, buy->transform(), "BuyGemButton", kRight, Vec2(0.0f), {250, 150}, "",
                             palette::kPlay, [&profile] { profile.CheckCarBuyableWithGem(); });
  profile.carGemPriceText2 = PriceLabel(world, buyGem->transform(), "Price", kCenter, {40, 0}, Icon::Gem, palette::kGem, 44);
  swap->buyButton = buy;
  profile.playBuyButton = swap;

  // The side menus and pop-ups come after the buttons that open them, so they lie on top.
  Button* paintOpen = AddButton(world, panel, "PaintButton", kRight, {-40, 170}, {260, 100}, "PAINT",
                                palette::kAccent, nullptr, 44);
  Button* smokeOpen = AddButton(world, panel, "SmokeButton", kRight, {-40, 50}, {260, 100}, "SMOKE",
                                palette::kAccent, nullptr, 44);
  // This button and the two before it are made without an action; the builder that receives each
  // one adds the listener that opens its screen.
  Button* spinOpen = AddButton(world, panel, "SpinButton", kRight, {-40, -70}, {260, 100}, "SPIN", palette::kPlay,
                               nullptr, 44);
  profile.paintCarButton = &paintOpen->gameObject();
  profile.openSmokeMenuButton = &smokeOpen->gameObject();
  BuildPaintMenu(world, panel, profile, content, *paintOpen);
  BuildSmokeMenu(world, panel, profile, content, *smokeOpen);
  BuildSpinScreen(world, panel, managers, content, effects, *spinOpen);
  // The offer controllers sit under the managers and not on the garage panel, so hiding the panel
  // does not switch them off.
  auto* gem = world.CreateObject("GemOffer", &managers.transform())->AddComponent<GemPopUpController>();
  BuildOffer(world, panel, *gem, true, effects, gem->gemAnim, gem->gemAnimTransform,
             gem->gemAnimStartTransform);
  auto* money = world.CreateObject("MoneyOffer", &managers.transform())->AddComponent<MoneyPopUpController>();
  BuildOffer(world, panel, *money, false, effects, money->cashAnim, money->cashAnimTransform,
             money->cashAnimStartTransform);
  // Built after the side menus, because a purchase started in one of them must show its
  // confirmation on top.
  BuildPurchasePopUps(world, panel, profile);
  BuildTallLayout(panel, director);
}

// Gives the buttons one shared click source. Call it after the screens are built: a button created
// later gets no sound from this pass.
void AddButtonSounds(World& world, GameObject& soundParent, const std::shared_ptr<AudioMixerGroup>& effects) {
  AudioSource* click = AddSound(world, soundParent, "ButtonClick", "click", effects);
  // Walks each root object and includes inactive children, so buttons on closed screens are
  // covered as well. A button that already has a sound component keeps it, which also means that a
  // second call adds no duplicates.
  for (Transform* root : world.roots())
    for (Button* button : root->gameObject().GetComponentsInChildren<Button>(true))
      if (!button->GetComponent<ButtonSound>()) button->gameObject().AddComponent<ButtonSound>()->buttonSound = click;
}

}  // namespace vantor::game
