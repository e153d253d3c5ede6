/*
 * Builds the ad interface on a canvas of its own: the full-screen card, the small notice, and the
 * service and managers behind them. BuildAds makes the service first and gives it the offers,
 * because BuildCard reads them to set up the showcase and its buttons call back into the service.
 * Those callbacks hold the service by reference, so it has to outlive the card. The card, the car
 * models and their camera start inactive, and so does the notice's pill.
 */
#include "game/scene/AdInterfaceBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeFit.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdCard.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/HouseAdShowcase.h"
#include "game/ads/NoAdNotice.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/ads/VantorCrazyGamesManager.h"
#include "game/presentation/OrientationLayout.h"
#include "game/scene/CarModels.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

// The poster and the offer side by side on a wide screen, the offer under the poster on
// an upright one, so a phone held upright shows the card at nearly its full width.
constexpr Vec2 kWideContent{1760, 680}, kTallContent{1100, 1240};

// Out of the arena and of every other camera's layers: the showcase's own stage.
constexpr int kShowcaseLayer = 16;
const Vec3 kShowcaseStage{0.0f, -600.0f, 0.0f};

// One model of each advertised car on the showcase stage, all hidden until offered,
// and the camera that draws the offered one over the card's picture frame.
void BuildShowcase(World& world, RectTransform& frame, HouseAdCard& card, const std::vector<HouseOffer>& offers,
                   const std::vector<CarMeshes>& meshes) {
  GameObject* stage = world.CreateObject("HouseAdShowcase");
  stage->transform().SetPosition(kShowcaseStage);
  auto* showcase = stage->AddComponent<HouseAdShowcase>();
  showcase->frame = &frame;
  // Offers and meshes are paired by index, and the longer list's extra entries get no model: five
  // offers with four meshes give four models.
  for (size_t i = 0; i < offers.size() && i < meshes.size(); ++i) {
    auto paint = Material::Create(ShaderKind::Lit, offers[i].paint, "ShowcasePaint");
    GameObject* model = BuildCarObject(world, "Model" + std::to_string(i), meshes[i], paint);
    // Parented without keeping the world position, so the model stands at the stage's own origin.
    model->transform().SetParent(&stage->transform(), false);
    // The whole hierarchy needs the layer, since the showcase camera draws nothing outside it.
    model->SetLayerRecursively(kShowcaseLayer);
    model->SetActive(false);
    // The entry holds a bare pointer to the paint, so the model has to keep the material alive.
    // Each model has its own material, which lets one be recoloured without touching the others.
    showcase->models.push_back({offers[i].car, model, paint.get()});
  }
  GameObject* eye = world.CreateObject("ShowcaseCamera", &stage->transform());
  eye->transform().SetLocalPosition({0.0f, 2.6f, -7.4f});
  // The target is in world space, so the stage and the camera have to be in place first. From 2.6
  // up and 7.4 back to a point 0.7 up, the view tilts down by about 14 degrees.
  eye->transform().LookAt(kShowcaseStage + Vec3(0.0f, 0.7f, 0.0f));
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 30.0f;
  camera->clearFlags = CameraClearFlags::Depth;  // the card's poster is the backdrop
  camera->cullingMask = 1u << kShowcaseLayer;
  camera->overInterface = true;
  camera->postProcessing = false;
  camera->depth = 50.0f;
  // Switched off like the models, so nothing is drawn over the interface until an offer is on
  // show.
  eye->SetActive(false);
  showcase->camera = camera;
  card.showcase = showcase;
}

HouseAdCard* BuildCard(World& world, Transform& canvas, HouseAdService& service,
                       const std::vector<CarMeshes>& meshes) {
  RectTransform* root = Stretched(world, canvas, "HouseAd");
  root->gameObject().AddComponent<Modal>();  // over everything while it shows
  auto* card = root->gameObject().AddComponent<HouseAdCard>();
  Transform& r = root->transform();
  // The card keeps to the safe area, so its close button is never under a notch or a
  // home bar; its backdrop still covers the whole screen.
  FitOnScreen(*root, kWideContent);
  // FitOnScreen has to run before this, as the SafeFit it leaves on the root is used unchecked
  // here and again by the layout callback below.
  auto* fit = root->gameObject().GetComponent<SafeFit>();
  fit->fillSafeArea = true;
  Image* backdrop = AddImage(world, r, "Backdrop", kCenter, Vec2(0.0f), Vec2(1.0f), Sprite{}, Color(1, 1, 1, 1));
  backdrop->sprite = Sprite{}.WithGradient(Color(0.02f, 0.03f, 0.08f, 1), Color(0.1f, 0.14f, 0.28f, 1));
  backdrop->raycastTarget = false;  // the card's modal takes the taps beside its buttons
  FitOnScreen(*backdrop->GetComponent<RectTransform>(), Vec2(1.0f));

  Image* badge = AddImage(world, r, "AdBadge", kTopLeft, {40, -36}, {110, 60}, Sprite::Panel(14), palette::kCoin);
  badge->raycastTarget = false;
  AddText(world, badge->transform(), "Label", kCenter, Vec2(0.0f), {110, 60}, "AD", 38, Color(0.1f, 0.08f, 0.02f, 1));
  AddText(world, r, "Sponsor", kTopLeft, {170, -36}, {900, 60}, "FROM THE VANTOR ARENA GARAGE", 34, palette::kTextDim,
          TextAnchor::MiddleLeft);

  Image* poster = AddImage(world, r, "Poster", kCenter, {-260, -10}, {1100, 640},
                           Sprite::Panel(48, 4, Color(1, 1, 1, 0.14f))
                               .WithGradient(Color(0.05f, 0.06f, 0.12f, 1), Color(0.2f, 0.26f, 0.42f, 1)),
                           Color(1, 1, 1, 1));
  // The whole poster is the ad's tap area, not just the car's picture.
  poster->gameObject().AddComponent<Button>()->onClick.AddListener([&service] { service.Click(); });
  // Has no image of its own: it only marks the rectangle in which the showcase camera draws the
  // car, which is not part of the canvas.
  RectTransform* picture = Element(world, poster->transform(), "Car", kCenter, {0, -40}, {1040, 480});
  BuildShowcase(world, *picture, *card, service.offers, meshes);
  card->taglineText = AddText(world, poster->transform(), "Tagline", kTop, {0, -40}, {1000, 80}, "", 46,
                              palette::kAccent);

  // Its right edge, 560 + 320, lands on 880, half the width of kWideContent.
  RectTransform* info = Element(world, r, "Offer", kCenter, {560, 60}, {640, 420});
  card->carNameText = AddText(world, info->transform(), "CarName", kTop, Vec2(0.0f), {640, 140}, "", 104,
                              palette::kText);
  card->forSaleText =
      AddText(world, info->transform(), "ForSale", kTop, {0, -140}, {640, 60}, "", 40, palette::kTextDim);
  Image* priceChip = AddImage(world, info->transform(), "PriceChip", kTop, {0, -230}, {440, 120},
                              Sprite::Panel(60, 3, Color(1, 1, 1, 0.2f)), palette::kPanel);
  priceChip->raycastTarget = false;
  card->priceChip = &priceChip->gameObject();
  card->coinIcon = AddImage(world, priceChip->transform(), "CoinIcon", kLeft, {24, 0}, {84, 84},
                            IconSprite(Icon::Coin), palette::kCoin);
  // Lies exactly on the coin's place, so the chip reads properly with only one of the two icons
  // active.
  card->gemIcon = AddImage(world, priceChip->transform(), "GemIcon", kLeft, {24, 0}, {84, 84},
                           IconSprite(Icon::Gem), palette::kGem);
  // Starts at 126, past the icon's right edge at 24 + 84 = 108, which leaves a gap of 18.
  card->priceText = AddText(world, priceChip->transform(), "Price", kLeft, {126, 0}, {300, 110}, "", 70,
                            palette::kText, TextAnchor::MiddleLeft);
  card->statusText = AddText(world, r, "Status", kBottom, {560, 90}, {760, 70}, "", 40, palette::kCoin);

  Image* ringBack = AddImage(world, r, "Countdown", kTopRight, {-40, -36}, {120, 120}, Sprite::CircleShape(),
                             Color(0.07f, 0.09f, 0.15f, 1.0f));
  ringBack->raycastTarget = false;
  // At 112 within a disc of 120, the ring leaves a rim of 4 units all round.
  card->countdownRing = AddImage(world, ringBack->transform(), "Ring", kCenter, Vec2(0.0f), {112, 112},
                                 Sprite::RingShape(10), palette::kCoin);
  card->countdownRing->fillMethod = FillMethod::Radial360;
  card->countdownRing->fillOrigin = 2;
  card->countdownRing->raycastTarget = false;
  card->countdownText = AddText(world, ringBack->transform(), "Seconds", kCenter, Vec2(0.0f), {120, 120}, "", 56);
  card->countdown = &ringBack->gameObject();
  // Has the same corner, offset and size as the countdown. Being added later, it would be drawn on
  // top, which is why the countdown is moved to the end of the siblings further down.
  card->closeButton = AddButton(world, r, "CloseButton", kTopRight, {-40, -36}, {120, 120}, "\u00d7",
                                palette::kPanelLight, [&service] { service.CloseByUser(); }, 90);
  auto* layout = root->gameObject().AddComponent<OrientationLayout>();
  // The places for an upright screen. The poster, 640 high and centred at 300, spans -20 to 620,
  // the top of kTallContent; the offer, 420 high and centred at -330, spans -540 to -120, leaving
  // 100 between them.
  layout->Add(poster->GetComponent<RectTransform>(), {kCenter, {0, 300}});
  layout->Add(info, {kCenter, {0, -330}});
  layout->Add(card->statusText->GetComponent<RectTransform>(), {kBottom, {0, 120}});
  // Applies the difference between the two shapes, -660 by +560, to the size FitOnScreen set, so
  // any margin it added is kept. wide is captured once by value, so turning the screen back and
  // forth does not add up.
  layout->onShape = [fit, wide = fit->contentSize](bool tall) {
    fit->contentSize = tall ? wide + kTallContent - kWideContent : wide;
  };
  // The countdown covers the close button until it ends.
  ringBack->transform().SetAsLastSibling();
  // Hidden only after everything is built and linked; the caller gets the card inactive.
  root->gameObject().SetActive(false);
  return card;
}

void BuildNotice(World& world, Transform& canvas) {
  RectTransform* holder = Element(world, canvas, "NoAdNotice", kBottom, {0, 180}, {720, 110});
  auto* notice = holder->gameObject().AddComponent<NoAdNotice>();
  notice->background = AddImage(world, holder->transform(), "Pill", kCenter, Vec2(0.0f), {720, 110},
                                Sprite::Panel(55, 3, Color(1, 1, 1, 0.2f)), Color(0.05f, 0.06f, 0.1f, 0.92f));
  notice->background->raycastTarget = false;
  notice->label = AddText(world, notice->background->transform(), "Label", kCenter, Vec2(0.0f), {700, 100},
                          "No ad available", 48, palette::kText);
  // Only the pill is hidden. The notice component sits on the holder, which stays active, so it
  // can bring the pill back.
  notice->background->gameObject().SetActive(false);
}

}  // namespace

void BuildAds(World& world, std::vector<HouseOffer> offers, const std::vector<CarMeshes>& meshes) {
  GameObject* canvasObject = world.CreateObject("AdCanvas");
  canvasObject->layer = 5;
  auto* canvasRect = canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->sortingOrder = 200;  // above every panel and the transition mask
  ScaleForEveryScreen(*canvasObject->AddComponent<CanvasScaler>());

  auto* service = world.CreateObject("AdService")->AddComponent<HouseAdService>();
  // Has to come before BuildCard, which makes the models from service->offers; an offer added
  // afterwards would have no model. The parameter is empty from here on.
  service->offers = std::move(offers);
  service->card = BuildCard(world, canvasRect->transform(), *service, meshes);
  BuildNotice(world, canvasRect->transform());

  // A second manager would remove its whole object, so it has one of its own.
  auto* manager = world.CreateObject("AdManager")->AddComponent<VantorAdmobManager>();
  manager->service = service;
  // Filled from the manager's fields, so the manager has to exist first. Each placement is
  // followed directly by its Test counterpart.
  service->adUnits = {manager->rematch,  manager->rematchTest,  manager->play, manager->playTest,
                      manager->revive,   manager->reviveTest,   manager->freespin, manager->freespinTest,
                      manager->cash,     manager->cashTest,     manager->gem,  manager->gemTest};

  world.CreateObject("PortalHooks")->AddComponent<VantorCrazyGamesManager>();
}

}  // namespace vantor::game
