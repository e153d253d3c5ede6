/*
 * Runs coroutines from a scheduler that keeps one state record per routine. Start takes over the
 * coroutine and runs it to its first wait, which records its kind, clock and suspended coroutine
 * (the leaf) in the state. ResumeFrameWaits and ResumeFixedWaits later resume that leaf once its
 * wait is due. A finished child hands control back to its parent, and records are erased only when
 * no pass or resume is under way.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace vantor {
namespace {
// Set by the scheduler while it resumes or starts a routine so that waits know their clock.
RoutineScheduler* g_activeScheduler = nullptr;

// Puts back the previous scheduler, not null, so a routine started from inside another leaves the
// outer one's clock in place.
struct ActiveScheduler {
  RoutineScheduler* previous;
  explicit ActiveScheduler(RoutineScheduler* s) : previous(g_activeScheduler) { g_activeScheduler = s; }
  ~ActiveScheduler() { g_activeScheduler = previous; }
};
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // Only a routine without an awaiting parent marks the state done; a child's end jumps straight
  // into the parent.
  if (p.continuation) return p.continuation;
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  // Sharing the parent's state makes a wait inside the child suspend the whole chain under one
  // record.
  cp.state = parent.promise().state;
  cp.continuation = parent;
  if (cp.state) cp.state->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->kind = kind;
  s->duration = seconds;
  RoutineScheduler* sched = g_activeScheduler;
  if (sched) {
    s->frame = sched->frame;
    s->fixedSteps = sched->completedFixedSteps;
    s->start = kind == WaitKind::RealSeconds ? sched->realTime : sched->gameTime;
  }
}

// Destroying the top frame also destroys the child routines it holds, so the leaf needs no
// cleanup.
RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_)
    if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  s.id = nextId_++;
  s.owner = owner;
  if (owner) owner->scheduled_ = true;
  s.top = h;
  s.leaf = h;
  h.promise().state = &s;
  states_.push_back(std::move(state));
  // Taken before Resume, because a body that ends without waiting may have its state erased there.
  RoutineHandle handle(s.id);
  Resume(s);
  return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
  ActiveScheduler active(this);
  s.kind = WaitKind::None;
  s.running = true;
  ++iterating_;
  s.leaf.resume();
  --iterating_;
  s.running = false;
  if (s.done || s.stopped) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  s.stopped = true;
  if (s.top) {
    // Cleared before destroy, so destructors in the frame that call back into the scheduler cannot
    // destroy it twice.
    Routine::Handle top = s.top;
    s.top = nullptr;
    top.destroy();
  }
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->stopped && !s->top; }),
                states_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& s : states_)
    if (s->id == handle.id() && !s->stopped) {
      s->stopped = true;
      // A routine stopping itself is still executing, so its frame must survive; Resume finishes
      // it after it suspends.
      if (!s->running) Finish(*s);
      return;
    }
}

void RoutineScheduler::StopAll(Component* owner) {
  ++iterating_;
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& s = *states_[i];
    if (s.owner == owner && !s.stopped) {
      s.stopped = true;
      if (!s.running) Finish(s);
    }
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& s : states_)
    if (s->id == handle.id()) return !s->stopped;
  return false;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->stopped; }));
}

void RoutineScheduler::ResumeFrameWaits(double game, double real, int frameNumber) {
  gameTime = game;
  realTime = real;
  frame = frameNumber;
  ++iterating_;
  // Indexing survives growth of the vector when a body starts routines, and the fixed n leaves
  // those new ones out of this pass.
  for (size_t i = 0, n = states_.size(); i < n; ++i) {
    RoutineState& s = *states_[i];
    // A wait begun in this frame is skipped, so even Seconds(0) resumes in a later one.
    if (s.stopped || s.running || frameNumber <= s.frame) continue;
    bool ready = false;
    switch (s.kind) {
      case WaitKind::Frame: ready = true; break;
      // The epsilon absorbs rounding in summed frame times: 0.4999995 elapsed satisfies a wait of
      // 0.5.
      case WaitKind::Seconds: ready = game - s.start >= s.duration - kTimeEpsilon; break;
      case WaitKind::RealSeconds: ready = real - s.start >= s.duration - kTimeEpsilon; break;
      default: break;
    }
    if (ready) Resume(s);
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedWaits(long long completed) {
  completedFixedSteps = completed;
  ++iterating_;
  for (size_t i = 0, n = states_.size(); i < n; ++i) {
    RoutineState& s = *states_[i];
    if (!s.stopped && !s.running && s.kind == WaitKind::FixedStep && completed > s.fixedSteps) Resume(s);
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

}  // namespace vantor
