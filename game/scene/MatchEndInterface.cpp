/*
 * Builds the two interfaces that close a match: the revive offer and the end panel. Each is built
 * hidden by zero scale, a transparent backdrop or a place outside the screen, and its moving parts
 * are then handed to an animation component. The director receives the result texts, highlights
 * and buttons, and the player profile receives the wallet texts, so they can fill them in later.
 * Button callbacks go to the revive controller or the director.
 */
#include "game/scene/MatchEndInterface.h"

#include <array>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/director/GameEndAnim.h"
#include "game/director/MasterManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/presentation/OrientationLayout.h"
#include "game/presentation/PopUpAnim.h"
#include "game/scene/SoundSwitches.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

constexpr float kHeadlineY = -96.0f;  // the end panel's headline, below the screen's top

// A rectangle whose pivot is its centre, so it grows from the middle.
RectTransform* Centred(RectTransform* rect, Vec2 position) {
  // With the pivot in the middle, the position set next names the rectangle's centre, and scaling
  // up from zero spreads evenly to all sides.
  rect->SetPivot(Vec2(0.5f));
  rect->SetAnchoredPosition(position);
  return rect;
}
}  // namespace

// The root stays active; the pop-up is unseen because its window has zero scale and its backdrop
// zero alpha. The backdrop also ignores taps, so the match beneath stays usable until the pop-up
// is shown.
void BuildRevivePopUp(World& world, Transform& canvas) {
  RectTransform* root = Stretched(world, canvas, "RevivePopUp");
  auto* backdrop = root->gameObject().AddComponent<Image>();
  backdrop->color = Color(0.01f, 0.02f, 0.05f, 0.0f);
  backdrop->raycastTarget = false;
  Image* window = AddImage(world, root->transform(), "Window", kCenter, Vec2(0.0f), {860, 660},
                           Sprite::Panel(44, 4, Color(1, 1, 1, 0.16f)), palette::kWindow);
  Centred(window->GetComponent<RectTransform>(), Vec2(0.0f));
  window->transform().SetLocalScale(Vec3(0.0f));
  Transform& w = window->transform();
  AddText(world, w, "Title", kTop, {0, -44}, {800, 110}, "SECOND CHANCE", 84, palette::kPlay);
  AddText(world, w, "Message", kTop, {0, -160}, {740, 130},
          "Watch a short ad to jump back in with full health and a shield.", 40, palette::kText);
  // Added before the buttons because their callbacks capture this pointer. Controller and buttons
  // sit under the same root, so they share its lifetime.
  auto* controller = root->gameObject().AddComponent<RevivePopUpController>();
  Button* watch = AddButton(world, w, "WatchAdButton", kBottom, {0, 170}, {560, 140}, "WATCH AD", palette::kPlay,
                            [controller] { controller->WatchAds(); }, 60);
  AddImage(world, watch->transform(), "Icon", kLeft, {40, 0}, {70, 70}, IconSprite(Icon::Play), palette::kText)
      ->raycastTarget = false;
  Button* decline = AddButton(world, w, "NoThanksButton", kBottom, {0, 44}, {360, 96}, "NO THANKS",
                              palette::kPanelLight, [controller] { controller->NoThanks(); }, 38);
  controller->watchAdButton = watch;
  controller->noThanksButton = decline;
  auto* anim = root->gameObject().AddComponent<PopUpAnim>();
  anim->targetTransform = window->GetComponent<RectTransform>();
  anim->panel = backdrop;
  // Takes the window's layout size, 860 by 660, which the zero scale set above does not change.
  FitOnScreen(*root, anim->targetTransform->sizeDelta());
}

// Nothing here switches the whole panel off: its parts wait at zero scale or beyond the screen's
// edges until GameEndAnim moves them. The animation is added first because the headline loop
// writes straight into its fields, and the orientation callback at the end reads those fields
// back.
void BuildGameEnd(World& world, Transform& canvas, MasterManager& director, MasterPlayerManager& profile,
                  MasterSoundManager& sound) {
  RectTransform* panel = Stretched(world, canvas, "GameEndPanel");
  auto* anim = panel->gameObject().AddComponent<GameEndAnim>();

  Image* shade = AddImage(world, panel->transform(), "Background", kCenter, Vec2(0.0f), {1920, 1080}, Sprite{},
                          Color(1, 1, 1, 1));
  shade->sprite = shade->sprite.WithGradient(Color(0.05f, 0.02f, 0.06f, 0.9f), Color(0.16f, 0.03f, 0.06f, 0.82f));
  RectTransform* bg = shade->GetComponent<RectTransform>();
  // Stretch replaces the 1920 by 1080 size given above, so the shade covers the canvas whatever
  // its shape. The centre pivot then lets it grow from the middle.
  bg->Stretch();
  bg->SetPivot(Vec2(0.5f));
  bg->transform().SetLocalScale(Vec3(0.0f));

  // Headline: three words that grow one after another.
  struct Word {
    const char* name;
    const char* text;
    float x, width;
    // Address of the animation's own pointer; the loop stores the finished word through it.
    RectTransform** field;
  };
  // The x values are centres. PLAYER covers -490 to -10, IS 0 to 150 and DEAD 170 to 550, so the
  // boxes never overlap; a change to one width needs the neighbours checked.
  const Word words[] = {{"PlayerText", "PLAYER", -250, 480, &anim->playerText},
                        {"IsText", "IS", 75, 150, &anim->isText},
                        {"DeadText", "DEAD", 360, 380, &anim->deadText}};
  for (const Word& word : words) {
    // The colour is picked by position: only DEAD, at 360, lies beyond 100, while IS at 75 keeps
    // the plain text colour. Moving a word across that limit recolours it.
    Text* t = AddText(world, panel->transform(), word.name, kTop, Vec2(0.0f), {word.width, 140}, word.text, 120,
                      word.x > 100 ? palette::kDanger : palette::kText);
    t->wrap = false;
    *word.field = Centred(t->GetComponent<RectTransform>(), {word.x, kHeadlineY});
    t->transform().SetLocalScale(Vec3(0.0f));
  }

  // The results slide down from above the screen.
  Image* card = AddImage(world, panel->transform(), "ResultsCard", kTop, {0, 700}, {980, 540},
                         Sprite::Panel(40, 4, Color(1, 1, 1, 0.12f)), palette::kPanel);
  struct Row {
    const char* name;
    const char* caption;
    float y;
    Color color;
  };
  // Adds a caption and its value at the same height and returns only the value's text, the part
  // the director rewrites. The starting values are what shows until then.
  auto row = [&](const Row& r, const std::string& value) {
    AddText(world, card->transform(), std::string(r.name) + "Caption", kTopLeft, {90, r.y}, {460, 80}, r.caption, 42,
            palette::kTextDim, TextAnchor::MiddleLeft);
    return AddText(world, card->transform(), r.name, kTopRight, {-150, r.y}, {340, 80}, value, 60, r.color,
                   TextAnchor::MiddleRight);
  };
  director.killedEnemyCountText = row({"Kills", "KILLS", -50, palette::kText}, "0");
  director.secondsSurvivedText = row({"Survived", "TIME SURVIVED", -150, palette::kText}, "00:00");
  Image* divider = AddImage(world, card->transform(), "Divider", kTop, {0, -262}, {840, 4}, Sprite{},
                            Color(1, 1, 1, 0.12f));
  divider->raycastTarget = false;
  director.earnedCoinsText = row({"EarnedCoins", "COINS EARNED", -300, palette::kCoin}, "0");
  director.earnedGemsText = row({"EarnedGems", "GEMS EARNED", -410, palette::kGem}, "0");
  // The glow shares its row's height and sits in the margin left by the value, which is inset 150
  // from the right. The icon is the glow's child, so switching the returned object shows or hides
  // both.
  auto highlight = [&](const char* name, float y, Icon icon, const Color& color) {
    Image* glow = AddImage(world, card->transform(), name, kTopRight, {-50, y - 4}, {88, 88},
                           Sprite::CircleShape(), Color(color.r, color.g, color.b, 0.25f));
    AddImage(world, glow->transform(), "Icon", kCenter, Vec2(0.0f), {64, 64}, IconSprite(icon), color);
    glow->gameObject().SetActive(false);
    return &glow->gameObject();
  };
  director.CashAnimImage = highlight("CoinHighlight", -300, Icon::Coin, palette::kCoin);
  director.GemAnimImage = highlight("GemHighlight", -410, Icon::Gem, palette::kGem);

  // The buttons' bar rises from below.
  RectTransform* bar = Element(world, panel->transform(), "ButtonBar", kBottom, {0, -400}, {980, 200});
  // The callbacks hold the director by reference, so it must outlive this panel.
  Button* replay = AddButton(world, bar->transform(), "ReplayButton", kLeft, {40, 0}, {430, 150}, "REPLAY",
                             palette::kPlay, [&director] { director.ReplayGame(); }, 60);
  Button* garage = AddButton(world, bar->transform(), "GarageButton", kRight, {-40, 0}, {430, 150}, "GARAGE",
                             palette::kAccent, [&director] { director.ReturnCustomizeScreen(); }, 60);
  director.replayButton = &replay->gameObject();
  director.returnCustomizeMenuButton = &garage->gameObject();
  // Both buttons start inactive, so the bar can rise empty; the director holds their objects to
  // switch them on.
  replay->gameObject().SetActive(false);
  garage->gameObject().SetActive(false);

  // The wallet slides in at the upper left; the sound settings grow at the upper right.
  profile.playerMoneyText2 = AddCurrencyChip(world, panel->transform(), "MoneyChip", kTopLeft, {-420, -41}, Icon::Coin,
                                             palette::kCoin);
  profile.playerGemText2 = AddCurrencyChip(world, panel->transform(), "GemChip", kTopLeft, {-420, -158}, Icon::Gem,
                                           palette::kGem);
  RectTransform* settings = Element(world, panel->transform(), "SettingsButton", kTopRight, {-30, -30}, {220, 100});
  AddSoundSwitches(world, settings->transform(), sound, {0, 0}, {-110, 0});
  settings->transform().SetLocalScale(Vec3(0.0f));

  anim->bg = bg;
  anim->bg1 = card->GetComponent<RectTransform>();
  anim->bg2 = bar;
  // The profile keeps the chip's text, but the animation must slide the whole chip, which is the
  // text's parent. A change to the chip's hierarchy would make this pick the wrong rectangle.
  anim->leftUpMoneyBg = profile.playerMoneyText2->transform().parent()->gameObject().GetComponent<RectTransform>();
  anim->leftUpGemBg = profile.playerGemText2->transform().parent()->gameObject().GetComponent<RectTransform>();
  anim->settingsButton = &settings->transform();
  director.gameEndedPanel = &panel->gameObject();

  // Held upright the headline spans the screen: it and the results card go below the
  // wallet and the sound switches, the headline centred. Kept on the canvas, which is
  // always on, so the card's slide already knows where to stop.
  auto* layout = canvas.gameObject().AddComponent<OrientationLayout>();
  // The words table is local to this function, while the callback lives on with the layout, so the
  // x positions are copied out and captured by value.
  const std::array<float, 3> wordsX{words[0].x, words[1].x, words[2].x};
  // Positions are computed from the stored originals, not from where the words are now, so
  // repeated turns of the screen never add up.
  layout->onShape = [anim, wordsX](bool tall) {
    // Side by side the words span -490 to 550, whose middle is 30, so shifting by -30 gives -520
    // to 520. The drop takes the headline from -96 to -346, and the results card gets the same
    // drop.
    constexpr float kDrop = 250.0f, kCentring = -30.0f;
    RectTransform* rects[] = {anim->playerText, anim->isText, anim->deadText};
    for (size_t i = 0; i < wordsX.size(); ++i)
      rects[i]->SetAnchoredPosition({wordsX[i] + (tall ? kCentring : 0.0f), kHeadlineY - (tall ? kDrop : 0.0f)});
    anim->SetResultsDrop(tall ? kDrop : 0.0f);
  };
}

}  // namespace vantor::game
