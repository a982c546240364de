/*
 * Owns the scene objects and engine services and drives them one frame at a time. Objects and
 * frame hooks sit in lists addressed by stored index; destruction nulls an entry and CompactLists
 * closes the gaps later, so loops in progress keep their place. Flags on each component record
 * whether it is created, enabled, started or destroyed, and decide which hooks may run. Attaching,
 * activation and batches all lead to RunOnCreate and then EnableComponent, which queues the
 * first-frame hook. Destroy files a request, carried out after the late hooks and before
 * rendering, while DestroyNow acts at once.
 */
#include "core/scene/engine.h"

#include <algorithm>
#include <cassert>

namespace hg {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;  // keeps a long frame from spiralling
constexpr size_t kReserve = 1024;
}  // namespace

// Engines nest: the new one becomes current and remembers the one before, which the destructor
// puts back. They must therefore be destroyed in reverse order of creation, or g_current may end
// up naming a dead engine.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  objects_.reserve(kReserve);
  owned_.reserve(kReserve);
  update_list_.reserve(kReserve);
  late_list_.reserve(kReserve);
  start_queue_.reserve(kReserve);
}

Engine::~Engine() {
  // Objects go first: their destroyed hooks may still reach the services.
  for (Transform* r : RootTransforms()) r->sceneObject().survives_ = false;
  // With the survives flag cleared on every root, this takes the persistent objects too. g_current
  // is restored last, so hooks that call Current() during teardown still get this engine.
  UnloadSceneObjects();
  phase_order_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current != nullptr && "no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() {
  return g_current;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  // Appended, never inserted: a service created during a phase must not shift the ones the
  // phase is walking. The phase order is rebuilt at the start of the next frame.
  systems_.push_back(SystemEntry{type, std::move(system)});
  phases_dirty_ = true;
  if (!in_frame_) RebuildPhaseOrder();
}

void Engine::RebuildPhaseOrder() {
  phase_order_.clear();
  for (const SystemEntry& e : systems_) phase_order_.push_back(e.system.get());
  std::sort(phase_order_.begin(), phase_order_.end(),
            [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
  for (size_t i = 1; i < phase_order_.size(); ++i) {
    assert(phase_order_[i - 1]->order() != phase_order_[i]->order() &&
           "two engine services share an order: give each its line in service_order.h");
  }
  phases_dirty_ = false;
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(float real_dt) {
  if (phases_dirty_) RebuildPhaseOrder();
  in_frame_ = true;
  time_.frameNumber++;
  time_.realFrameInterval = real_dt;
  time_.frameInterval = real_dt * time_.timeScale;
  time_.realNow += real_dt;
  time_.scaledNow += time_.frameInterval;
  routines_.SetClock(time_.scaledNow, time_.realNow, time_.frameNumber);

  input_.BeginFrame();
  if (feeder_ != nullptr) feeder_->Feed(input_, *this);
  RunFixedSteps();
  const size_t services = phase_order_.size();
  for (size_t i = 0; i < services; ++i) phase_order_[i]->PointerPhase();
  RunFirstFrameHooks();
  RunFrameHooks();
  routines_.ResumeFrameWaits();
  delayed_.RunDue(time_.scaledNow);
  for (size_t i = 0; i < services; ++i) {
    phase_order_[i]->Advance(time_.frameInterval, time_.realFrameInterval);
  }
  RunLateFrameHooks();
  // Destruction waits until the frame hooks and service updates are done, and comes before Render
  // so that disabled components have already left the draw lists.
  ProcessDestruction();
  for (size_t i = 0; i < services; ++i) phase_order_[i]->Render();
  routines_.ResumeEndOfFrame();
  in_frame_ = false;
  if (pending_switch_) {
    // The action is moved out and the member cleared before the call, so a further switch filed by
    // the action is not overwritten; it waits for the end of the next frame.
    std::function<void()> action = std::move(pending_switch_);
    pending_switch_ = nullptr;
    action();
  }
}

void Engine::RunFixedSteps() {
  const float step = time_.physicsStep;
  // The accumulator carries unused time between frames: with 0.02 s steps, a 0.03 s frame runs one
  // step and leaves 0.01 s, so the next such frame runs two.
  fixed_accumulator_ += time_.frameInterval;
  int steps = 0;
  // A small tolerance: 0.02 s steps at 50 frames per second must give one step per frame.
  while (fixed_accumulator_ + 1e-6f >= step && steps < kMaxFixedStepsPerFrame) {
    fixed_accumulator_ -= step;
    ++steps;
    const size_t services = phase_order_.size();
    for (size_t i = 0; i < services; ++i) phase_order_[i]->FixedStep(step);
  }
  // A 0.5 s frame wants 25 steps of 0.02 s; it gets 10 and the remaining 0.3 s is dropped, so
  // physics falls behind instead of catching up over later frames.
  if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;
}

void Engine::RunFirstFrameHooks() {
  const size_t count = start_queue_.size();
  for (size_t i = 0; i < count; ++i) {
    GameComponent* c = start_queue_[i].get();
    // Entries can be stale: the component may be gone, disabled again, or queued twice by an
    // enable, disable, enable sequence, in which case started_ stops a second call. One skipped
    // while disabled is queued again when next enabled.
    if (c == nullptr || c->started_ || !c->on_enable_called_) continue;
    c->started_ = true;
    c->OnFirstFrame();
  }
  start_queue_.erase(start_queue_.begin(),
                     start_queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunFrameHooks() {
  // Index loop up to the count at the start: components created meanwhile start next frame.
  const size_t count = update_list_.size();
  for (size_t i = 0; i < count; ++i) {
    GameComponent* c = update_list_[i];
    // Components are listed from attachment on, active or not, so the flags decide here. Testing
    // started_ keeps OnFrame from running before OnFirstFrame.
    if (c != nullptr && c->on_enable_called_ && c->started_) c->OnFrame();
  }
}

void Engine::RunLateFrameHooks() {
  const size_t count = late_list_.size();
  for (size_t i = 0; i < count; ++i) {
    GameComponent* c = late_list_[i];
    if (c != nullptr && c->on_enable_called_ && c->started_) c->OnLateFrame();
  }
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  // objects_ and owned_ grow together, so engine_index_ addresses the same object in both;
  // destruction and compaction depend on this.
  ref.engine_index_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(&ref);
  owned_.push_back(std::move(object));
  if (parent == nullptr) {
    AddRoot(ref);
  } else {
    // Straight under the parent: going through the root list would scan it per child.
    ref.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&ref.transform_);
    ref.RefreshActiveInTree();
  }
  return ref;
}

void Engine::AddRoot(SceneObject& object) {
  Transform& t = object.transform_;
  t.parent_ = nullptr;
  t.root_index_ = static_cast<uint32_t>(roots_.size());
  roots_.push_back(&t);
}

void Engine::RemoveRoot(SceneObject& object) {
  Transform& t = object.transform_;
  // The slot must really hold this transform, as an object that is no longer a root may carry an
  // old index. Nulling the slot keeps the other roots' indices right until CompactRoots.
  if (t.root_index_ >= roots_.size() || roots_[t.root_index_] != &t) return;
  roots_[t.root_index_] = nullptr;
  roots_dirty_ = true;
}

void Engine::CompactRoots() const {
  std::erase(roots_, nullptr);
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->root_index_ = static_cast<uint32_t>(i);
  roots_dirty_ = false;
}

// objects_ keeps creation order, even through compaction, so with several matches the earliest
// created wins. Objects that are inactive or awaiting destruction are passed over.
SceneObject* Engine::FindByTag(std::string_view tag) const {
  for (SceneObject* o : objects_) {
    if (o != nullptr && !o->destroy_requested_ && o->activeInTree() && o->tag() == tag) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objects_) {
    if (o != nullptr && !o->destroy_requested_ && o->activeInTree() && o->tag() == tag) {
      out.push_back(o);
    }
  }
  return out;
}

SceneObject* Engine::Find(std::string_view name) const {
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    for (Transform* root : RootTransforms()) {
      if (root->sceneObject().name() != name.substr(0, slash)) continue;
      if (Transform* t = root->Find(name.substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
  }
  for (SceneObject* o : objects_) {
    if (o != nullptr && !o->destroy_requested_ && o->activeInTree() && o->name() == name) return o;
  }
  return nullptr;
}

// ---------------------------------------------------------------- component lifecycle

void Engine::ComponentAttached(GameComponent& c) {
  if ((c.hook_mask_ & kHookFrame) != 0) {
    c.update_index_ = static_cast<uint32_t>(update_list_.size());
    update_list_.push_back(&c);
  }
  if ((c.hook_mask_ & kHookLateFrame) != 0) {
    c.late_index_ = static_cast<uint32_t>(late_list_.size());
    late_list_.push_back(&c);
  }
  // Inside a batch the hooks are put off until EndBatch, so a component's OnCreate can find
  // objects added later in the same batch.
  if (batch_depth_ > 0) {
    batch_queue_.push_back(Ref<GameComponent>(&c));
    return;
  }
  if (!c.sceneObject().activeInTree()) return;  // created on first activation
  RunOnCreate(c);
  // OnCreate may have disabled or destroyed the component or deactivated its object, so all three
  // are checked again.
  if (c.enabled_ && !c.destroyed_ && c.sceneObject().activeInTree()) EnableComponent(c);
}

void Engine::RunOnCreate(GameComponent& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.OnCreate();
}

void Engine::EnableComponent(GameComponent& c) {
  if (c.on_enable_called_ || c.destroyed_) return;
  // The flag is set before the hook so that a nested call from OnEnabled returns at once. It also
  // keeps pointer_over_live_ balanced: one up and one down per enabled spell.
  c.on_enable_called_ = true;
  if ((c.hook_mask_ & kHookPointerOver) != 0) ++pointer_over_live_;
  c.OnEnabled();
  if (!c.started_) start_queue_.push_back(Ref<GameComponent>(&c));
}

void Engine::DisableComponent(GameComponent& c) {
  if (!c.on_enable_called_) return;
  c.on_enable_called_ = false;
  if ((c.hook_mask_ & kHookPointerOver) != 0) --pointer_over_live_;
  c.OnDisabled();
}

void Engine::EnabledChanged(GameComponent& c) {
  // No hook runs before creation, while inactive or during a batch; the later activation or
  // EndBatch reads enabled_ instead.
  if (batch_depth_ > 0 || !c.awoken_ || !c.sceneObject().activeInTree()) return;
  if (c.enabled_) {
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void Engine::ActivationChanged(SceneObject& object, bool /*was_active*/) {
  if (batch_depth_ > 0) return;
  const bool active = object.activeInTree();
  // Index loop: hooks may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    GameComponent& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (active) {
      RunOnCreate(c);
      if (c.enabled_ && object.activeInTree()) EnableComponent(c);
    } else {
      DisableComponent(c);
      routines_.StopAll(c);  // deactivating an object stops its routines
    }
  }
}

void Engine::BeginBatch() {
  ++batch_depth_;
}

void Engine::EndBatch() {
  assert(batch_depth_ > 0);
  if (--batch_depth_ > 0) return;
  std::vector<Ref<GameComponent>> queue;
  // Swapped out first, so hooks that open and close a batch of their own fill an empty queue and
  // cannot disturb this loop.
  queue.swap(batch_queue_);
  for (const Ref<GameComponent>& ref : queue) {
    GameComponent* c = ref.get();
    if (c == nullptr || c->destroyed_ || !c->sceneObject().activeInTree()) continue;
    RunOnCreate(*c);
    if (c->enabled_ && !c->destroyed_ && c->sceneObject().activeInTree()) EnableComponent(*c);
  }
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    // The due time is in scaled time, so the delay stands still while timeScale is 0. At scaledNow
    // 10 with a delay of 2, the object goes in the first destruction phase at 12 or later, and
    // lookups still find it until then.
    delayed_destroys_.push_back({time_.scaledNow + delay, Ref<Object>(&object)});
    return;
  }
  if (object.destroy_requested_) return;
  object.destroy_requested_ = true;
  destroy_objects_.push_back(Ref<SceneObject>(&object));
}

void Engine::Destroy(GameComponent& component, float delay) {
  if (delay > 0) {
    delayed_destroys_.push_back({time_.scaledNow + delay, Ref<Object>(&component)});
    return;
  }
  destroy_components_.push_back(Ref<GameComponent>(&component));
}

void Engine::DestroyNow(SceneObject& object) {
  // The lists are compacted at the next destruction phase, so many immediate destructions in
  // a row stay linear.
  DestroyObjectNow(object);
}

void Engine::ProcessDestruction() {
  // Erasing moves the next entry into slot i, so i advances only when an entry stays. The target
  // is read beforehand because d no longer refers to this entry after the erase.
  for (size_t i = 0; i < delayed_destroys_.size();) {
    DelayedDestroy& d = delayed_destroys_[i];
    Object* target = d.target.get();
    if (target == nullptr) {
      delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (d.due <= time_.scaledNow) {
      delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (auto* o = dynamic_cast<SceneObject*>(target)) {
        Destroy(*o);
      } else if (auto* c = dynamic_cast<GameComponent*>(target)) {
        Destroy(*c);
      }
    } else {
      ++i;
    }
  }
  DrainDestroyRequests();
  if (lists_dirty_) CompactLists();
}

void Engine::DrainDestroyRequests() {
  // Destroyed hooks may request more destruction; keep going until nothing is left.
  while (!destroy_components_.empty() || !destroy_objects_.empty()) {
    std::vector<Ref<GameComponent>> components;
    components.swap(destroy_components_);
    for (const auto& ref : components) {
      if (GameComponent* c = ref.get()) DestroyComponentNow(*c);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroy_objects_);
    for (const auto& ref : objects) {
      if (SceneObject* o = ref.get()) DestroyObjectNow(*o);
    }
  }
}

void Engine::DestroyComponentNow(GameComponent& c) {
  if (c.destroyed_) return;
  // Set first so that a hook asking for the same destruction, or trying to enable the component
  // again, has no effect. OnDestroyed is skipped for a component that never got OnCreate.
  c.destroyed_ = true;
  DisableComponent(c);
  if (c.awoken_) c.OnDestroyed();
  routines_.StopAll(c);
  delayed_.Cancel(c);
  RemoveFromFrameLists(c);
  ObjectSlots::Release(c);
  auto& list = c.sceneObject().components_;
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::RemoveFromFrameLists(GameComponent& c) {
  if ((c.hook_mask_ & kHookFrame) != 0) update_list_[c.update_index_] = nullptr;
  if ((c.hook_mask_ & kHookLateFrame) != 0) late_list_[c.late_index_] = nullptr;
  lists_dirty_ = true;
}

void Engine::CollectDestroyTree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform_.children())
    CollectDestroyTree(child->sceneObject(), out);
}

void Engine::DestroyObjectNow(SceneObject& object) {
  std::vector<SceneObject*> tree;
  CollectDestroyTree(object, tree);
  // The hooks of the whole tree run before any of its objects is freed or detached, so OnDestroyed
  // can still reach parents, children and sibling components.
  for (SceneObject* o : tree) {
    o->destroy_requested_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      GameComponent& c = *o->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      DisableComponent(c);
      if (c.awoken_) c.OnDestroyed();
      routines_.StopAll(c);
      delayed_.Cancel(c);
      RemoveFromFrameLists(c);
      ObjectSlots::Release(c);
    }
  }
  object.transform_.DetachFromParent();
  for (SceneObject* o : tree) {
    ObjectSlots::Release(*o);
    objects_[o->engine_index_] = nullptr;
  }
  // Free children before parents are gone from the list; the unique_ptrs delete each object.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) owned_[(*it)->engine_index_].reset();
  lists_dirty_ = true;
}

void Engine::CompactLists() {
  // w trails r, so live entries slide down in order and take new indices: [A, null, B] becomes [A,
  // B], with B's index going from 2 to 1. This must not run while a loop is walking the lists.
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (objects_[r] == nullptr) continue;
    objects_[w] = objects_[r];
    owned_[w] = std::move(owned_[r]);
    objects_[w]->engine_index_ = static_cast<uint32_t>(w);
    ++w;
  }
  objects_.resize(w);
  owned_.resize(w);
  w = 0;
  for (size_t r = 0; r < update_list_.size(); ++r) {
    if (update_list_[r] == nullptr) continue;
    update_list_[w] = update_list_[r];
    update_list_[w]->update_index_ = static_cast<uint32_t>(w);
    ++w;
  }
  update_list_.resize(w);
  w = 0;
  for (size_t r = 0; r < late_list_.size(); ++r) {
    if (late_list_[r] == nullptr) continue;
    late_list_[w] = late_list_[r];
    late_list_[w]->late_index_ = static_cast<uint32_t>(w);
    ++w;
  }
  late_list_.resize(w);
  std::erase_if(start_queue_, [](const Ref<GameComponent>& c) { return !c; });
  std::erase_if(batch_queue_, [](const Ref<GameComponent>& c) { return !c; });
  lists_dirty_ = false;
}

// ---------------------------------------------------------------- scenes

void Engine::SetActiveScene(std::string name, int build_index) {
  scene_name_ = std::move(name);
  scene_build_index_ = build_index;
}

void Engine::UnloadSceneObjects() {
  std::vector<Ref<SceneObject>> doomed;
  for (Transform* root : RootTransforms()) {
    // Only the root's flag counts: a child goes or stays with its root. Refs are kept because a
    // destroyed hook may remove another listed root first.
    if (!root->sceneObject().survives_) doomed.push_back(Ref<SceneObject>(&root->sceneObject()));
  }
  for (const auto& ref : doomed) {
    if (SceneObject* o = ref.get()) DestroyObjectNow(*o);
  }
  // What the destroyed hooks (or the frame's last phases) asked to destroy among the survivors
  // goes now too, rather than staying marked and never going.
  DrainDestroyRequests();
  CompactLists();
}

void Engine::NotifySceneLoaded() {
  // A service added during a frame is not yet in the order when the pending switch runs after it;
  // rebuilding here lets it receive SceneLoaded too.
  if (phases_dirty_ && !in_frame_) RebuildPhaseOrder();
  const size_t services = phase_order_.size();
  for (size_t i = 0; i < services; ++i) phase_order_[i]->SceneLoaded();
}

}  // namespace hg
