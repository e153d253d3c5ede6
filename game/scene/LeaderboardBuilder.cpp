/*
 * Builds the match leaderboard's pieces and hands them to the director: two matching panels under
 * the gameplay panel and a prefab for one row. No row is made while the interface is built, since
 * the prefab holds BuildRow as its factory and a row comes into being when the prefab is
 * instantiated. BuildRow fills in the row's LeaderboardElement with its texts, images and crown,
 * so code that fills a row needs only that component.
 */
#include "game/scene/LeaderboardBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {

namespace {
using namespace ui;

// The rows' slot positions put their right edges about 840 units from the panel's left.
constexpr Vec2 kPanelSize{880, 600};
// Shrinks panel and rows together: 880 by 600 is shown at about 546 by 372 canvas units, while the
// rows inside keep working in unscaled units.
constexpr float kPanelScale = 0.62f;

// The zero size and centre position are placeholders; each caller must set the anchors and extent
// that fit its column.
Text* RowLabel(World& world, Transform& row, const char* name, float fontSize, TextAnchor alignment) {
  Text* label = AddText(world, row, name, kCenter, Vec2(0.0f), Vec2(0.0f), "", fontSize, palette::kText, alignment);
  label->shadowColor = palette::kShadow;
  label->overflow = TextOverflow::Overflow;
  return label;
}

GameObject* BuildRow(World& world) {
  GameObject* root = world.CreateObject("LeaderboardRow");
  root->layer = 5;
  auto* rect = root->AddComponent<RectTransform>();
  // Anchored to the panel's top left but pivoted at its own top right, so a row's position names
  // its right edge. At x = 840 a row 620 wide starts at 220.
  rect->SetAnchors(Vec2(0, 1), Vec2(0, 1));
  rect->SetPivot(Vec2(1, 1));
  rect->SetSizeDelta({620, 92});
  auto* background = root->AddComponent<Image>();
  background->color = palette::kPanel;
  background->raycastTarget = false;
  auto* row = root->AddComponent<LeaderboardElement>();
  row->elementImage = background;
  row->normalImage = Sprite::Panel(26, 3, Color(1, 1, 1, 0.1f));
  row->playerImage = Sprite::Panel(26, 5, palette::kPlay);

  // Place number at the left, stretched to the row's height; its width comes from the slot.
  row->indexText = RowLabel(world, root->transform(), "Place", 50, TextAnchor::MiddleCenter);
  row->indexText->wrap = false;  // a three-figure place in a crowd match stays on one line
  auto* place = row->indexText->GetComponent<RectTransform>();
  place->SetAnchors(Vec2(0, 0), Vec2(0, 1));
  place->SetAnchoredPosition({58, 0});
  row->nickText = RowLabel(world, root->transform(), "Nick", 48, TextAnchor::MiddleLeft);
  auto* nick = row->nickText->GetComponent<RectTransform>();
  nick->SetAnchors(Vec2(0, 0), Vec2(1, 1));
  // In a 620 wide row the nick runs from 118 to 480; a longer one is cut there by the Clip set
  // below, which replaces RowLabel's Overflow.
  nick->SetOffsetMin({118, 0});
  nick->SetOffsetMax({-140, 0});
  row->nickText->overflow = TextOverflow::Clip;
  row->scoreText = RowLabel(world, root->transform(), "Score", 52, TextAnchor::MiddleRight);
  auto* score = row->scoreText->GetComponent<RectTransform>();
  score->SetAnchors(Vec2(1, 0), Vec2(1, 1));
  score->SetPivot(Vec2(1, 0.5f));
  score->SetSizeDelta({120, 0});
  score->SetAnchoredPosition({-30, 0});
  Image* crown = AddImage(world, root->transform(), "Crown", kLeft, {16, 2}, {84, 84}, IconSprite(Icon::Crown),
                          palette::kCoin);
  crown->raycastTarget = false;
  row->CrownImage = &crown->gameObject();
  return root;
}

// Both panels must come from here: a row's local position means the same screen spot in either
// only while their offset, size and scale agree.
RectTransform* RowsPanel(World& world, Transform& parent, const char* name) {
  RectTransform* panel = Element(world, parent, name, kTopRight, {-24, -150}, kPanelSize);
  panel->transform().SetLocalScale(Vec3(kPanelScale, kPanelScale, 1.0f));
  return panel;
}
}  // namespace

void BuildLeaderboard(World& world, Transform& gameplayPanel, MasterManager& director) {
  // Hidden rows wait in a twin of the panel, so moving between the two keeps their place.
  director.reorderParent = &RowsPanel(world, gameplayPanel, "LeaderboardHidden")->gameObject();
  director.leaderboardContent = &RowsPanel(world, gameplayPanel, "Leaderboard")->gameObject();
  director.leaderboardElement = Prefab{"LeaderboardRow", BuildRow};
}

}  // namespace vantor::game
