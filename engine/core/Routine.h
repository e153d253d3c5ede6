#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { while (true) { Toggle(); co_await Seconds(0.5f); } }
//   RoutineHandle h = StartRoutine(Blink());
//
// StartRoutine runs the body at once up to its first wait. Waits for a frame or
// for seconds resume at a later frame; a wait for the next fixed step resumes
// right after the next physics step. Awaiting another Routine runs it inline and
// continues when it finishes. Write routines as member functions (never as
// capturing lambdas: the captures would not outlive the lambda object).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace vantor {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }
  ChildAwaiter operator co_await() & noexcept { return ChildAwaiter{handle_}; }

 private:
  Handle handle_;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, FixedStep };

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0.0}; }
inline WaitAwaiter Seconds(float s) { return {WaitKind::Seconds, s}; }      // game (scaled) time
inline WaitAwaiter RealSeconds(float s) { return {WaitKind::RealSeconds, s}; }  // real time
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0.0}; }

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  explicit operator bool() const { return id_ != 0; }
  uint64_t id() const { return id_; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  int frame = 0;
  long long fixedSteps = 0;
  double start = 0.0;
  double duration = 0.0;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

// Owns every running routine of a world and resumes them at their moments.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  void ResumeFrameWaits(double gameTime, double realTime, int frame);
  void ResumeFixedWaits(long long completedFixedSteps);
  size_t count() const;

  // Clock the waits read when they begin; kept by the world.
  double gameTime = 0.0;
  double realTime = 0.0;
  int frame = 0;
  long long completedFixedSteps = 0;

 private:
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Compact();
  std::vector<std::unique_ptr<RoutineState>> states_;
  uint64_t nextId_ = 1;
  int iterating_ = 0;
};

}  // namespace vantor
