/*
 * Runs the game in an SDL window and hands its OpenGL context between two threads. Create opens
 * the window, then a worker takes the context to prepare the renderer; Attach, Present and
 * SaveScreenshot first wait for it and take the context back. Window and drawable sizes reach
 * Screen and the input through UpdateSurface, whether the change came from an event, a resize call
 * or a full-screen request. Events are handled in PumpEvents, which also passes focus changes on
 * to the attached world.
 */
#include "engine/app/WindowPlatform.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

#include "engine/app/FramePresenter.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"

namespace vantor {
namespace {
WindowPlatform* g_active = nullptr;  // the one window full-screen requests go to
}

std::unique_ptr<WindowPlatform> WindowPlatform::Create(const AppOptions& options, std::string& error) {
  std::unique_ptr<WindowPlatform> p(new WindowPlatform());
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  // The windowed option wins when both are set.
  settings.fullscreen = options.fullscreen && !options.windowed;
  p->window_ = GlWindow::Open(settings, error);
  if (!p->window_) return nullptr;
  try {
    p->renderer_ = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  p->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!p->controllers_) Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
  // Must come before StartPreparing, which copies the size from Screen for the worker.
  p->UpdateSurface();
  p->StartPreparing();
  g_active = p.get();
  Screen::fullScreenHandler = &WindowPlatform::OnFullScreenRequest;
  Log::Infof("window {}x{} pixels, v-sync {}", Screen::width, Screen::height, p->window_->vsync() ? "on" : "off");
  return p;
}

WindowPlatform::~WindowPlatform() {
  // The worker uses window_ and renderer_, so it must end before either is destroyed.
  JoinPreparing();  // a failure there no longer matters
  // Only a world that still exists can be told that drawing has stopped.
  if (world_ && World::Current() == world_)
    if (auto* system = world_->GetSystem<RenderSystem>()) system->SetDevice(nullptr);
  if (g_active == this) {
    g_active = nullptr;
    Screen::fullScreenHandler = nullptr;
  }
  presenter_.reset();  // shows the frame still pending
  renderer_.reset();  // needs the context, which goes with the window
  window_.reset();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowPlatform::StartPreparing() {
  // A GL context can be current on only one thread at a time, so this thread gives it up before
  // the worker takes it.
  window_->ReleaseCurrent();
  // Copied here so the worker does not read Screen while this thread may be changing it.
  const int width = Screen::width, height = Screen::height;
  preparing_ = std::thread([this, width, height] {
    try {
      if (!window_->MakeCurrent()) throw std::runtime_error(std::string("cannot use the GL context: ") + SDL_GetError());
      renderer_->Prepare(width, height);
    } catch (...) {
      // An exception leaving a thread's function would end the process; it is kept for
      // FinishPreparing, which reads it after the join and so needs no lock.
      prepareError_ = std::current_exception();
    }
    window_->ReleaseCurrent();
    SDL_TLSCleanup();  // SDL frees a thread's record of its current context only for its own threads
  });
}

void WindowPlatform::JoinPreparing() {
  // Once joined, later calls return here, so calling this before each use of GL costs little.
  if (!preparing_.joinable()) return;
  preparing_.join();
  if (!window_->MakeCurrent()) Log::Errorf("cannot use the GL context: {}", SDL_GetError());
}

void WindowPlatform::FinishPreparing() {
  JoinPreparing();
  // The exchange clears the stored error, so it is thrown once.
  if (prepareError_) std::rethrow_exception(std::exchange(prepareError_, nullptr));
}

void WindowPlatform::OnFullScreenRequest(bool on) {
  if (!g_active) return;
  g_active->window_->SetFullScreen(on);
  g_active->UpdateSurface();
}

WindowSize WindowPlatform::windowSize() const {
  WindowSize size;
  window_->WindowSize(size.width, size.height);
  return size;
}

WindowSize WindowPlatform::displaySize() const {
  WindowSize size;
  if (!window_->DisplayUsableSize(size.width, size.height)) return {};
  return size;
}

bool WindowPlatform::SetWindowSize(WindowSize size) {
  if (window_->fullScreen() || size.width <= 0 || size.height <= 0) return false;
  window_->SetWindowSize(size.width, size.height);
  // The surface follows now, not a frame later with the system's event; the event,
  // should the window manager settle on another size, corrects it.
  UpdateSurface();
  Log::Infof("window resized to {}x{} ({}x{} pixels)", size.width, size.height, Screen::width, Screen::height);
  return true;
}

void WindowPlatform::UpdateSurface() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_->WindowSize(ww, wh);
  // On a high-density display the two sizes can differ, for example a window of 1280x720 units
  // with 2560x1440 pixels. Screen takes the pixels, and the input gets both.
  window_->DrawableSize(dw, dh);
  Screen::SetSize(dw, dh);
  Screen::fullScreen = window_->fullScreen();
  float ddpi = 0.0f;
  // A failed query or a zero leaves the earlier Screen::dpi in place.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->handle()), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
    Screen::dpi = ddpi;
  input_.SetSurface(ww, wh, dw, dh);
}

void WindowPlatform::Attach(World& world) {
  FinishPreparing();
  world_ = &world;
  RenderSystem::Of(world).SetDevice(renderer_.get());
}

bool WindowPlatform::PumpEvents() {
  SDL_Event e;
  bool running = true;
  while (SDL_PollEvent(&e)) {
    // A quit does not stop the loop: the rest of the queue is still handled before false is
    // returned.
    if (e.type == SDL_QUIT) running = false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSurface();
      // Keys held while the window loses focus would never see their release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
      if (world_ && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        world_->BroadcastApplicationFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    input_.Handle(e);
  }
  return running;
}

void WindowPlatform::SimulateFocus(bool hasFocus) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_->handle());
  e.window.event = hasFocus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  // Goes through the event queue, so its effects come with a later PumpEvents, by the same path as
  // a real focus change.
  SDL_PushEvent(&e);
}

void WindowPlatform::Present() {
  FinishPreparing();
  if (!presenter_) presenter_ = std::make_unique<FramePresenter>(*window_, *renderer_);
  presenter_->Present(Screen::width, Screen::height);
}

bool WindowPlatform::SaveScreenshot(const std::string& path) {
  FinishPreparing();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  std::string error;
  if (!renderer_->ReadFrame(pixels, w, h)) error = "no frame has been drawn yet";
  // The test of error keeps WritePng from running when no frame was read.
  if (error.empty() && WritePng(path, pixels, w, h, error)) {
    Log::Infof("screenshot {} ({}x{})", path, w, h);
    return true;
  }
  Log::Errorf("screenshot {}: {}", path, error);
  return false;
}

}  // namespace vantor
