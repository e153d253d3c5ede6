/*
 * Runs the scene frame by frame and carries components through their life, from Awake and OnEnable
 * to Start, the frame moments, OnDisable and OnDestroy. Step sets the clock, runs as many fixed
 * steps as the accumulated time allows, then updates, routines, delayed calls and late updates,
 * and deletes last. Callbacks may change the scene while it is being walked, so work is queued and
 * swapped out before it runs, and lists keep holes until the end of the frame. The slot numbers
 * stored in objects and components must match their places in those lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vantor {
namespace {
World* g_current = nullptr;
constexpr double kEpsilon = 1e-6;
}  // namespace

// Worlds may nest: the one current before is remembered and becomes current again when this one
// goes. The shared clock starts afresh and is not restored.
World::World() : previous_(g_current) {
  g_current = this;
  Time::Reset();
}

World::~World() {
  tearingDown_ = true;
  // Every object goes with its moments, children with their roots, before the systems;
  // objects made by those moments (an explosion on destroy) go in the next round.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // A copy, because DestroyNow takes each root out of roots_.
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) DestroyNow(root->gameObject());
  }
  // DestroyNow only marks and releases; the objects are deleted here, while the systems still
  // exist.
  objects_.clear();
  roots_.clear();
  systemByType_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

// Links the parent directly rather than through SetParent, so no activation or parent-changed
// callbacks run. The new object takes over the parent's active state, and its slot_ is its index
// in objects_.
GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  } else {
    roots_.push_back(&raw->transform_);
  }
  return raw;
}

size_t NextSystemTypeSlot() {
  // Atomic, so types first asked for on different threads still get different slots.
  static std::atomic<size_t> next{0};
  return next++;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
  systemByType_.clear();  // the new one may come first for some type
  systems_.push_back(std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// The component joins every moment list at first, and ForEachIn drops it from those where it
// proves idle. On an inactive object nothing more happens until RefreshActivation turns the object
// on.
void World::RegisterComponent(Component* component) {
  component->slot_ = components_.size();
  components_.push_back(component);
  for (int m = 0; m < Component::kFrameMoments; ++m) {
    component->momentSlot_[m] = momentLists_[m].size();
    momentLists_[m].push_back(component);
  }
  if (building()) {
    component->pendingBuild_ = true;
    pendingBuild_.push_back(component);
  } else if (component->gameObject_->activeInHierarchy_) {
    ActivateComponent(*component);
  }
}

void World::EndBuild() {
  // Builds nest, and the outermost end does the work; an end without a begin is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> list;
  list.swap(pendingBuild_);
  // All flags are cleared before the first Awake, since ActivateComponent refuses a component
  // still pending and an Awake may activate another one from this list.
  for (Component* c : list) c->pendingBuild_ = false;
  for (Component* c : list)
    if (!c->destroying_ && c->gameObject_->activeInHierarchy_) ActivateComponent(*c);
}

// Awake runs once, even for a disabled component on an active object. OnEnable is paired with
// OnDisable through enableCalled_, which is set before the call so that a nested activation does
// not repeat it.
void World::ActivateComponent(Component& c) {
  if (c.pendingBuild_ || c.destroying_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked after Awake, which may have disabled the component or its object.
  if (c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.emplace_back(&c);
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // While a build is pending the new flag is just stored; EndBuild acts on it.
  if (c.pendingBuild_ || c.destroying_) return;
  if (enabled) {
    if (c.gameObject_->activeInHierarchy_) ActivateComponent(c);
  } else {
    DeactivateComponent(c);
  }
}

void World::CollectActivation(GameObject& object, bool parentActive, std::vector<Component*>& on,
                              std::vector<Component*>& off) {
  bool now = parentActive && object.activeSelf_;
  // An object whose state does not change ends the descent, as its children depend on it alone:
  // switching off a parent skips a child that was already off, with all below it.
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  for (auto& c : object.components_) (now ? on : off).push_back(c.get());
  for (Transform* child : object.transform_.children_) CollectActivation(child->gameObject(), now, on, off);
}

// The whole subtree gets its new state before any callback runs, so a callback sees the hierarchy
// as it will be. Components going off also lose their routines here, which disabling a single
// component does not do.
void World::RefreshActivation(GameObject& object) {
  Transform* parent = object.transform_.parent_;
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  std::vector<Component*> on, off;
  CollectActivation(object, parentActive, on, off);
  for (Component* c : off) {
    DeactivateComponent(*c);
    routines_.StopAll(c);
  }
  // Looked up again because an earlier callback may have switched the object off.
  for (Component* c : on)
    if (c->gameObject_->activeInHierarchy_) ActivateComponent(*c);
}

void World::OnParentChanged(GameObject& object, bool wasRoot) {
  Transform* t = &object.transform_;
  if (wasRoot) roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
  if (!t->parent_) roots_.push_back(t);
  RefreshActivation(object);
}

void World::TellParentChanged(GameObject& object) {
  // Walked by index with the size read anew, since a callback may add components to the object.
  for (size_t i = 0; i < object.components_.size(); ++i)
    if (Component* c = object.components_[i].get(); !c->destroying_) c->OnTransformParentChanged();
}

namespace {

// The world's lists keep a hole where an entry left, so that a frame in which a few
// objects go does not walk and renumber the whole list; they close up once a quarter
// of them is holes.
template <class Entry, class Renumber>
void CompactWhenSparse(std::vector<Entry>& list, size_t& holes, Renumber&& renumber) {
  // With 100 entries, 24 holes are left alone (96 < 100) and 25 close the list. Closing moves
  // entries, so each survivor's stored slot is rewritten; this must not happen while a list is
  // being walked.
  if (holes == 0 || holes * 4 < list.size()) return;
  std::erase(list, nullptr);
  for (size_t i = 0; i < list.size(); ++i) renumber(*list[i], i);
  holes = 0;
}

}  // namespace

template <class F>
void World::ForEachLive(F&& f) {
  // The count is taken once, so components registered by a callback are left out of this pass.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) f(*c);
  }
}

// A component found doing nothing in the moment leaves its list.
template <class F>
void World::ForEachIn(int moment, F&& f) {
  std::vector<Component*>& list = momentLists_[moment];
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // isActiveAndEnabled, written out: this runs for every component three times a frame.
    if (!c || !c->started_ || !c->enabled_ || c->pendingBuild_ || !c->gameObject_->activeInHierarchy_) continue;
    f(*c);
    // The bit numbered by the moment marks the idle ones: moment 2 tests 1u << 2, or 4. A hole is
    // left instead of erasing, which would shift the others away from their momentSlot_.
    if (c->leftToBase_ & (1u << moment)) {
      list[i] = nullptr;
      ++momentHoles_[moment];
    }
  }
}

// Over a snapshot: a system may be added while the systems run (the first sound
// played inside a physics callback adds the audio system); it joins at the next stage.
template <class F>
void World::ForEachSystem(F&& f) {
  std::vector<WorldSystem*> current;
  current.reserve(systems_.size());
  for (const auto& s : systems_) current.push_back(s.get());
  for (WorldSystem* s : current) f(*s);
}

void World::BroadcastApplicationFocus(bool hasFocus) {
  ForEachLive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Component>> list;
  // Swapped out first, so components enabled by a Start wait for the next RunStarts. One that is
  // inactive now is dropped, and ActivateComponent queues it again when it is next enabled.
  list.swap(pendingStart_);
  for (auto& ref : list) {
    Component* c = ref.get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
}

void World::Step(float realDeltaTime) {
  ForEachSystem([](WorldSystem& s) { s.BeginFrame(); });

  // A stall of 2 seconds counts as a third of a second, and a negative time as 0, which bounds the
  // fixed steps that follow.
  float unscaled = std::clamp(realDeltaTime, 0.0f, Time::kMaxFrameTime);
  float scale = std::max(Time::timeScale, 0.0f);
  float scaled = unscaled * scale;
  ++frame_;
  // Summed as doubles and narrowed to float for Time, so rounding does not build up over a long
  // run.
  gameTime_ += scaled;
  realTime_ += unscaled;
  Time::frameCount = frame_;
  Time::deltaTime = scaled;
  Time::unscaledDeltaTime = unscaled;
  Time::time = static_cast<float>(gameTime_);
  Time::unscaledTime = static_cast<float>(realTime_);
  routines_.gameTime = gameTime_;
  routines_.realTime = realTime_;
  routines_.frame = frame_;
  RunStarts();

  fixedAccumulator_ += scaled;
  const double step = Time::fixedDeltaTime;
  int steps = 0;
  // Repeats the subtraction of the loop below to learn its count beforehand. With 0.05 gathered
  // and a step of 0.02 there are two steps, and 0.01 stays for the next frame.
  for (double left = fixedAccumulator_; left >= step - kEpsilon; left -= step) ++steps;
  ForEachSystem([steps](WorldSystem& s) { s.BeginFixedSteps(steps); });
  // kEpsilon lets a sum that rounding left slightly short still count: 0.0199995 makes a full
  // step.
  while (fixedAccumulator_ >= step - kEpsilon) {
    fixedAccumulator_ -= step;
    fixedTime_ += step;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::time = Time::fixedTime = static_cast<float>(fixedTime_);
    RunStarts();
    ForEachIn(Component::kFixedUpdateMoment, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([](WorldSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
    ++fixedSteps_;
    routines_.ResumeFixedWaits(fixedSteps_);
  }
  Time::inFixedTimeStep = false;
  // Back to the frame's own values, which the fixed steps replaced, before Update reads them.
  Time::deltaTime = scaled;
  Time::time = static_cast<float>(gameTime_);

  ForEachSystem([](WorldSystem& s) { s.RoutePointers(); });
  RunStarts();
  ForEachIn(Component::kUpdateMoment, [](Component& c) { c.Update(); });
  routines_.ResumeFrameWaits(gameTime_, realTime_, frame_);
  RunInvokes();
  ForEachIn(Component::kLateUpdateMoment, [](Component& c) { c.LateUpdate(); });
  RunDestructions();
  ForEachSystem([](WorldSystem& s) { s.EndFrame(); });
}

void World::ScheduleInvoke(Component* owner, std::string name, float delay, float repeat) {
  // Tells ReleaseComponent that there may be routines or calls to clear for this component.
  if (owner) owner->scheduled_ = true;
  invokes_.push_back({Ref<Component>(owner), std::move(name), gameTime_ + std::max(delay, 0.0f), repeat, frame_,
                      invokeSequence_++});
}

void World::CancelInvokes(Component* owner, std::string_view name) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) {
    return p.owner.get() == owner && (name.empty() || p.name == name);
  });
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return p.owner.get() == owner && (name.empty() || p.name == name);
  });
}

void World::RunInvokes() {
  // One at a time, earliest first, so a call may cancel or add others safely.
  while (true) {
    // Drops calls whose owner is gone, including those made with a null owner.
    std::erase_if(invokes_, [](const PendingInvoke& p) { return !p.owner; });
    auto best = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      // A call waits at least for the frame after it was scheduled: one with delay 0 made in frame
      // 10 runs in frame 11. This also holds a repeating call to once a frame.
      if (it->frame >= frame_ || gameTime_ < it->due - kEpsilon) continue;
      // Equal due times run in the order they were scheduled.
      if (best == invokes_.end() || it->due < best->due || (it->due == best->due && it->sequence < best->sequence))
        best = it;
    }
    if (best == invokes_.end()) return;
    // Taken out before it runs, since the operation may alter invokes_ and invalidate the
    // iterator.
    PendingInvoke call = std::move(*best);
    invokes_.erase(best);
    // The repeat is queued before the call, so the operation can cancel it. It counts from the due
    // time, not from now: due 1.0 with repeat 0.5, run at 1.02, is next due at 1.5.
    if (call.repeat > 0.0f)
      invokes_.push_back({call.owner, call.name, call.due + call.repeat, call.repeat, frame_, invokeSequence_++});
    if (Component* c = call.owner.get()) c->CallOperation(call.name);
  }
}

// The object stays until RunDestructions, near the end of the frame even with no delay. The delay
// is in game time, so a timeScale of 0 holds it back.
void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroying_) return;
  destroyQueue_.push_back({Ref<GameObject>(object), gameTime_ + std::max(delaySeconds, 0.0f)});
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  componentDestroyQueue_.emplace_back(component);
}

void World::ReleaseComponent(Component& c, bool callMoments) {
  if (c.destroying_) return;
  // Set before the callbacks, so a destruction asked for again inside them does nothing.
  c.destroying_ = true;
  if (callMoments) {
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
  }
  if (c.scheduled_) {
    routines_.StopAll(&c);
    CancelInvokes(&c, {});
  }
  // The slot is believed only if it still holds this component. In the moment lists below,
  // ForEachIn may have dropped it already, and the place may since belong to another.
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
    components_[c.slot_] = nullptr;
    ++componentHoles_;
  }
  for (int m = 0; m < Component::kFrameMoments; ++m) {
    std::vector<Component*>& list = momentLists_[m];
    if (c.momentSlot_[m] < list.size() && list[c.momentSlot_[m]] == &c) {
      list[c.momentSlot_[m]] = nullptr;
      ++momentHoles_[m];
    }
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.destroying_) return;
  // The list grows while it is walked, parents before children, and everything is marked before
  // the first OnDestroy runs.
  std::vector<GameObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroying_ = true;
    for (Transform* child : subtree[i]->transform_.children_) subtree.push_back(&child->gameObject());
  }
  releasedObjects_.insert(releasedObjects_.end(), subtree.begin(), subtree.end());
  for (GameObject* o : subtree)
    for (auto& c : o->components_) ReleaseComponent(*c, true);
  // Just the top is unlinked; the objects below it stay linked until they are deleted together.
  Transform* t = &object.transform_;
  if (t->parent_) {
    t->DetachFromParent();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
  }
}

void World::RunDestructions() {
  // Destructions may cause more (OnDestroy destroying others): repeat a few rounds.
  for (int round = 0; round < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroying_) continue;
      ReleaseComponent(*c, true);
      auto& list = c->gameObject_->components_;
      // Erasing the owning pointer deletes the component, so ReleaseComponent must have cleared
      // the world's lists first.
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<GameObject*> due;
    // Gathered before any is destroyed, because an OnDestroy may add to destroyQueue_ while it
    // would be walked.
    std::erase_if(destroyQueue_, [&](const PendingDestroy& d) {
      if (gameTime_ < d.due - kEpsilon) return false;
      if (GameObject* o = d.object.get()) due.push_back(o);
      return true;
    });
    for (GameObject* o : due) DestroyNow(*o);
    // What is left in the queue is due later, so further rounds would find nothing.
    if (due.empty() && comps.empty()) break;
  }
  // In creation order, as they were made.
  std::sort(releasedObjects_.begin(), releasedObjects_.end(),
            [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
  // Uses slot_ as an index, so this must come before the lists below close up and renumber.
  for (GameObject* o : releasedObjects_) objects_[o->slot_].reset();
  objectHoles_ += releasedObjects_.size();
  releasedObjects_.clear();
  CompactWhenSparse(objects_, objectHoles_, [](GameObject& o, size_t i) { o.slot_ = i; });
  CompactWhenSparse(components_, componentHoles_, [](Component& c, size_t i) { c.slot_ = i; });
  for (int m = 0; m < Component::kFrameMoments; ++m)
    CompactWhenSparse(momentLists_[m], momentHoles_[m], [m](Component& c, size_t i) { c.momentSlot_[m] = i; });
}

GameObject* World::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* root : roots_) {
    if (root->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    // If the rest of the path is missing here, the search goes on to the next root of the same
    // name.
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

void World::FindGameObjectsWithTags(std::span<const std::string> tags,
                                    std::vector<std::vector<GameObject*>>& found) const {
  found.resize(tags.size());
  // Clearing the inner lists instead of replacing them keeps their memory for a caller that passes
  // the same vector again.
  for (auto& list : found) list.clear();
  for (const auto& o : objects_) {
    if (!o || o->destroying_ || !o->activeInHierarchy_) continue;
    for (size_t i = 0; i < tags.size(); ++i)
      if (o->tag == tags[i]) found[i].push_back(o.get());
  }
}

}  // namespace vantor
