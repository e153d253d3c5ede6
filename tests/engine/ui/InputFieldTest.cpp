/*
 * Drives a text field with queued pointer, text and edit-key events, stepping a frame after each
 * so that it is handled before the text, the focus and the listeners' records are checked. One
 * fixture builds the field on a canvas and collects what the end-edit and submit events carry. The
 * last test goes through the automation helpers instead, which return an empty string on success
 * and a message on failure.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

// The field is 500x80 in the middle of a 1920x1080 screen, so a tap at {960, 540} lands on it and
// one at {100, 100} misses it.
struct FieldFixture {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> ended, submitted;

  FieldFixture() {
    RectTransform* rt = ui::CreateElement(tw.world(), "Nick", &canvas->transform());
    rt->Place({0.5f, 0.5f}, {0, 0}, {500, 80});
    rt->gameObject().AddComponent<Image>();
    field = rt->gameObject().AddComponent<InputField>();
    label = ui::Create<Text>(tw.world(), "Text", &rt->transform());
    label->rectTransform()->Stretch({10, 5}, {10, 5});
    field->textComponent = label;
    // Both listeners keep this fixture's address, so a fixture must stay where it was built and
    // not be copied or moved.
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
    tw.StepFrames(1);
  }
  void Tap(Vec2 at) {
    Input::QueuePointerDown(1, at);
    tw.StepFrames(1);
    Input::QueuePointerUp(1, at);
    tw.StepFrames(1);
  }
  void Type(std::string text) {
    TextInput::QueueText(std::move(text));
    tw.StepFrames(1);
  }
  void Key(EditKey key) {
    TextInput::QueueKey(key);
    tw.StepFrames(1);
  }
};

TEST(InputFieldTest, TapTypeEditAndSubmit) {
  FieldFixture f;
  f.Type("ignored");  // nothing is focused yet
  EXPECT_EQ(f.field->text(), "");
  f.Tap({960, 540});
  ASSERT_TRUE(f.field->isFocused());
  f.Type("Racer");
  // The caret goes from "Racer|" to "Race|r", Backspace leaves "Rac|r", and the next letter goes
  // in at the caret: "RacЖ|r".
  f.Key(EditKey::Left);
  f.Key(EditKey::Backspace);  // removes the 'e' before the caret
  f.Type("Ж");
  f.Key(EditKey::End);
  f.Type("7");
  EXPECT_EQ(f.field->text(), "RacЖr7");
  EXPECT_EQ(f.label->text, "RacЖr7");
  f.Key(EditKey::Submit);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.submitted, std::vector<std::string>{"RacЖr7"});
  EXPECT_EQ(f.ended, std::vector<std::string>{"RacЖr7"});
}

TEST(InputFieldTest, FocusSelectsAllAndTappingElsewhereEndsTheEdit) {
  FieldFixture f;
  f.field->SetText("Player7");
  f.Tap({960, 540});
  f.Type("Neo");  // replaces the selected text
  EXPECT_EQ(f.field->text(), "Neo");
  f.Tap({100, 100});
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ended, std::vector<std::string>{"Neo"});
  EXPECT_TRUE(f.submitted.empty());
  // Focusing again selects "Neo", so "Zed" replaces it whole. Cancel then returns to "Neo", where
  // this edit began, and not to the older "Player7".
  f.Tap({960, 540});
  f.Type("Zed");
  f.Key(EditKey::Cancel);  // Escape puts back the text from before the edit
  EXPECT_EQ(f.field->text(), "Neo");
}

TEST(InputFieldTest, CharacterLimitCountsLettersNotBytesAndKeepsOneLine) {
  FieldFixture f;
  f.field->characterLimit = 5;
  f.Tap({960, 540});
  // Each of these Cyrillic letters takes two bytes in UTF-8, so a limit of 5 counted in bytes
  // would stop after two letters.
  f.Type("Привет мир");
  EXPECT_EQ(f.field->text(), "Приве");
  // Text set from code is filtered too: the newline and the tab are dropped, not turned into
  // spaces.
  f.field->SetText("a\nb\tc");
  EXPECT_EQ(f.field->text(), "abc");
  f.field->interactable = false;
  f.tw.StepFrames(1);
  EXPECT_FALSE(f.field->isFocused());
}

TEST(InputFieldTest, AutomationTypesTapsAndReads) {
  FieldFixture f;
  EXPECT_EQ(UiAutomation::Type(f.tw.world().Find("Canvas/Nick"), "TROVKAN"), "");
  f.tw.StepFrames(1);
  EXPECT_EQ(f.field->text(), "TROVKAN");
  // The helper also submits, so one call stands for a whole edit.
  EXPECT_EQ(f.submitted.size(), 1u);
  std::string text;
  EXPECT_EQ(UiAutomation::ReadText(f.tw.world().Find("Canvas/Nick"), text), "");
  EXPECT_EQ(text, "TROVKAN");
  RectTransform* bare = ui::CreateElement(f.tw.world(), "Bare", &f.canvas->transform());
  EXPECT_EQ(UiAutomation::ReadText(&bare->gameObject(), text), "Canvas/Bare has no text");
  EXPECT_EQ(UiAutomation::Type(nullptr, "x"), "no such object");

  RectTransform* rt = ui::CreateElement(f.tw.world(), "Play", &f.canvas->transform());
  rt->Place({0, 0}, {100, 100}, {200, 100});
  rt->gameObject().AddComponent<Image>();
  auto* button = rt->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  std::unique_ptr<PointerGesture> tap;
  ASSERT_EQ(UiAutomation::Tap(&rt->gameObject(), tap), "");
  int frames = 0;
  // The gesture has to be polled between frames until it reports that it is done. It takes two
  // frames, as the fixture's own Tap does.
  while (!tap->Poll()) {
    f.tw.StepFrames(1);
    ++frames;
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(frames, 2);
  bool interactable = false;
  EXPECT_EQ(UiAutomation::ReadInteractable(&rt->gameObject(), interactable), "");
  EXPECT_TRUE(interactable);
  rt->gameObject().SetActive(false);
  EXPECT_NE(UiAutomation::Tap(&rt->gameObject(), tap), "");
}

}  // namespace
}  // namespace vantor
