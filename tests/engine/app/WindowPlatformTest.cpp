// The window's size as settings change it: the window, the drawing surface and the
// interface's layout follow at once; full screen and headless leave it alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowPlatform.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

TEST(WindowPlatform, ResizesTheWindowAndTheSurfaceFollows) {
  TestWorld tw;
  AppOptions options;
  std::string error;
  auto platform = WindowPlatform::Create(options, error);
  if (!platform) GTEST_SKIP() << "no window: " << error;
  EXPECT_EQ(Platform::Current(), platform.get());
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  const WindowSize display = platform->displaySize();
  EXPECT_GT(display.width, 0);
  EXPECT_GT(display.height, 0);

  struct Case {
    WindowSize size;
    Vec2 canvasSize;  // the 1920x1080 reference, matched by width and height by half
  };
  const Case cases[] = {{{960, 540}, {1920, 1080}}, {{720, 1280}, {1080, 1920}}, {{1280, 720}, {1920, 1080}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    ASSERT_TRUE(platform->SetWindowSize(c.size));
    EXPECT_EQ(platform->windowSize(), c.size);
    int dw = 0, dh = 0;
    platform->window().DrawableSize(dw, dh);
    EXPECT_EQ(Screen::width, dw);
    EXPECT_EQ(Screen::height, dh);
    // The system's own resize event, a frame later, changes nothing more.
    for (int i = 0; i < 3; ++i) platform->PumpEvents();
    EXPECT_EQ(platform->windowSize(), c.size);
    tw.StepFrames(1);
    const Vec2 size = canvas->rectTransform()->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 1.0f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 1.0f);
  }

  EXPECT_FALSE(platform->SetWindowSize({0, 720}));
  Screen::SetFullScreen(true);
  ASSERT_TRUE(Screen::fullScreen);
  const int fullWidth = Screen::width;
  EXPECT_FALSE(platform->SetWindowSize({1600, 900})) << "full screen keeps the display's size";
  EXPECT_EQ(Screen::width, fullWidth);
  Screen::SetFullScreen(false);
  platform.reset();
  EXPECT_EQ(Platform::Current(), nullptr);
}

// The renderer readies itself on a worker for the size the window opened at; a resize
// meanwhile (a saved window size applied at start) is what the first frame must follow.
TEST(WindowPlatform, TheFirstFrameTakesTheWindowsSizeThenAndTheStartUpHookRunsOnceAfterIt) {
  TestWorld tw;
  AppOptions options;
  options.frames = 3;
  std::string error;
  auto platform = WindowPlatform::Create(options, error);
  if (!platform) GTEST_SKIP() << "no window: " << error;
  ASSERT_TRUE(platform->SetWindowSize({960, 540}));
  Camera* camera = tw.Create("Camera")->AddComponent<Camera>();
  camera->backgroundColor = Color(0.2f, 0.6f, 0.4f, 1);
  Application app(options, *platform);
  int calls = 0, framesBefore = -1;
  app.afterFirstFrame = [&] {
    ++calls;
    framesBefore = platform->renderer().framesRendered();
  };
  EXPECT_EQ(app.Run(tw.world(), nullptr), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(framesBefore, 1);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(platform->renderer().ReadFrame(rgba, w, h));
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 540);
  const uint8_t* middle = &rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
  EXPECT_NEAR(middle[0], 51, 2);
  EXPECT_NEAR(middle[1], 153, 2);
  EXPECT_NEAR(middle[2], 102, 2);
}

TEST(WindowPlatform, HeadlessHasNoWindowToResize) {
  HeadlessPlatform headless;
  EXPECT_EQ(Platform::Current(), &headless);
  EXPECT_FALSE(headless.SetWindowSize({1600, 900}));
  EXPECT_EQ(headless.windowSize(), WindowSize{});
  EXPECT_EQ(headless.displaySize(), WindowSize{});
}

}  // namespace
}  // namespace vantor
