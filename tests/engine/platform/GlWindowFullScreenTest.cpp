/*
 * Opens a window, switches it to full screen and back, and after each switch compares the size
 * read through x11::RealSize with the expected size and with the window's own drawable size. The
 * test skips itself where no window opens or the display is not an unmanaged X11 one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/GlWindow.h"
#include "engine/platform/X11Window.h"

namespace vantor {
namespace {

// The suite's virtual display runs no window manager: a full-screen request that
// only changed SDL's books would leave the window at its old size.
TEST(GlWindowTest, FullScreenAndBackResizeTheRealWindowWithoutAWindowManager) {
  std::string error;
  WindowSettings settings;
  settings.title = "full screen";
  settings.vsync = false;
  auto window = GlWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  int real = 0, realHeight = 0;
  if (!x11::RealSize(window->handle(), real, realHeight) || !x11::Unmanaged(window->handle()))
    GTEST_SKIP() << "not an unmanaged X11 display";
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  // With equal sizes both directions would expect the same numbers, and a switch that did nothing
  // would pass.
  if (display.w == settings.width && display.h == settings.height) GTEST_SKIP() << "the display is the window's size";

  // The second round trip shows that full screen can be entered again after it was left.
  struct Step {
    bool on;
    int width, height;
  } steps[] = {{true, display.w, display.h}, {false, settings.width, settings.height},
               {true, display.w, display.h}, {false, settings.width, settings.height}};
  for (const Step& step : steps) {
    window->SetFullScreen(step.on);
    ASSERT_TRUE(x11::RealSize(window->handle(), real, realHeight));
    EXPECT_EQ(real, step.width) << (step.on ? "full screen" : "windowed");
    EXPECT_EQ(realHeight, step.height) << (step.on ? "full screen" : "windowed");
    int drawn = 0, drawnHeight = 0;
    window->DrawableSize(drawn, drawnHeight);
    EXPECT_EQ(drawn, real);
    EXPECT_EQ(drawnHeight, realHeight);
  }
}

}  // namespace
}  // namespace vantor
