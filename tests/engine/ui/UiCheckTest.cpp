// The interface check on a small layout holding each fault it looks for, and on the
// same layout once fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

struct Fixture {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");

  RectTransform* Element(Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, &parent);
    rt->Place({0, 0}, position, size);
    return rt;
  }
  Button* AddButton(Transform& parent, const std::string& name, Vec2 position, Vec2 size) {
    RectTransform* rt = Element(parent, name, position, size);
    rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<Button>();
  }
  Text* AddLabel(Transform& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                 float fontSize) {
    auto* t = Element(parent, name, position, size)->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
  }
  std::vector<std::string> Faults() {
    tw.StepFrames(1);
    std::vector<std::string> out;
    for (const UiFault& f : UiCheck::Run(*tw.world().GetSystem<UiSystem>())) out.push_back(f.Describe());
    return out;
  }
};

bool Has(const std::vector<std::string>& faults, const std::string& start) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
}

// The garage's faults in miniature: a drive button over a wallet chip's plus, a car name
// too long for its label, a price cut by its card's mask, a button past the right edge
// and one under a notch. A button inside a button, a menu slid off the screen and a
// full-screen tap catcher are not faults.
TEST(UiCheckTest, ReportsEachFaultOfAFixtureLayoutByTheElementsNames) {
  Fixture f;
  Transform& c = f.canvas->transform();
  Button* chip = f.AddButton(c, "MoneyChip", {120, 960}, {300, 90});
  f.AddButton(chip->transform(), "PlusButton", {230, 15}, {60, 60});  // inside its chip: fine
  f.AddButton(c, "DriveButton", {260, 940}, {300, 90});               // over the chip and its plus
  f.AddLabel(c, "CarName", {700, 900}, {120, 100}, "SCOUT RACER", 84);
  RectTransform* card = f.Element(c, "PriceCard", {700, 500}, {200, 100});
  card->gameObject().AddComponent<RectMask>();
  f.AddLabel(card->transform(), "Price", {-150, 0}, {180, 100}, "25", 40);  // half of it left of the card
  f.AddButton(c, "SpinButton", {1800, 300}, {200, 100});
  f.AddButton(c, "MenuClosed", {2000, 300}, {300, 300});  // slid away, wholly off the screen
  Button* catcher = f.AddButton(c, "TapAnywhere", {0, 0}, {1920, 1080});
  catcher->transform().SetAsFirstSibling();
  Screen::safeArea = {100, 0, 1820, 1080};  // a notch on the left
  f.AddButton(c, "BackButton", {50, 500}, {120, 120});

  const std::vector<std::string> faults = f.Faults();
  std::string all;
  for (const std::string& s : faults) all += s + "\n";
  EXPECT_TRUE(Has(faults, "overlap: Canvas/MoneyChip and Canvas/DriveButton")) << all;
  EXPECT_TRUE(Has(faults, "overlap: Canvas/MoneyChip/PlusButton and Canvas/DriveButton")) << all;
  EXPECT_TRUE(Has(faults, "text too large: Canvas/CarName \"SCOUT RACER\"")) << all;
  EXPECT_TRUE(Has(faults, "text cut: Canvas/PriceCard/Price")) << all;
  EXPECT_TRUE(Has(faults, "off screen: Canvas/SpinButton")) << all;
  EXPECT_TRUE(Has(faults, "outside safe area: Canvas/BackButton")) << all;
  EXPECT_EQ(faults.size(), 6u) << all;

  // Fixed: each moved or resized, the check is clean.
  f.tw.world().Find("Canvas/DriveButton")->GetComponent<RectTransform>()->Place({0, 0}, {460, 940}, {300, 90});
  f.tw.world().Find("Canvas/CarName")->GetComponent<RectTransform>()->Place({0, 0}, {700, 900}, {700, 110});
  f.tw.world().Find("Canvas/PriceCard/Price")->GetComponent<RectTransform>()->Place({0, 0}, {10, 0}, {180, 100});
  f.tw.world().Find("Canvas/SpinButton")->GetComponent<RectTransform>()->Place({0, 0}, {1600, 300}, {200, 100});
  f.tw.world().Find("Canvas/BackButton")->GetComponent<RectTransform>()->Place({0, 0}, {150, 500}, {120, 120});
  const std::vector<std::string> after = f.Faults();
  EXPECT_TRUE(after.empty()) << after.front();
  Screen::Reset();
}

// With a pop-up up, what lies under it cannot be reached and is not looked at; the pop-up's own faults are.
TEST(UiCheckTest, UnderAShownScreenOnlyThatScreenIsLookedAt) {
  Fixture f;
  Transform& c = f.canvas->transform();
  f.AddButton(c, "A", {100, 100}, {300, 100});
  f.AddButton(c, "B", {200, 120}, {300, 100});
  RectTransform* popUp = f.Element(c, "PopUp", {0, 0}, {1920, 1080});
  auto* modal = popUp->gameObject().AddComponent<Modal>();
  f.AddButton(popUp->transform(), "Yes", {700, 400}, {300, 120});
  f.AddButton(popUp->transform(), "No", {900, 400}, {300, 120});
  std::vector<std::string> faults = f.Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(Has(faults, "overlap: Canvas/PopUp/Yes and Canvas/PopUp/No"));
  modal->shown = [] { return false; };
  faults = f.Faults();
  ASSERT_EQ(faults.size(), 2u);  // A over B, Yes over No: a pop-up not shown is a plain part of the screen
  EXPECT_TRUE(Has(faults, "overlap: Canvas/A and Canvas/B"));
}

}  // namespace
}  // namespace vantor
