#pragma once
// Shared set-up of the door tests: an engine, a memory-only prefs store, the registered kinds,
// and small builders for doors, flaps and event recorders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anim/anim_kinds.h"
#include "core/audio/audio_kinds.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "doors/door_controller.h"
#include "doors/door_flap.h"
#include "doors/doors_kinds.h"

namespace hg::test {

using Strings = std::vector<std::string>;

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

/// Taps keys and buttons in the next frame (the engine clears per-frame input as a frame begins).
class TapFeeder : public InputFeeder {
 public:
  void Tap(Key key) { keys_.push_back(key); }
  void Button(std::string name) { buttons_.push_back(std::move(name)); }
  void Feed(Input& input, Engine&) override {
    for (Key k : keys_) input.TapKey(k);
    for (const std::string& b : buttons_) input.TapButton(b);
    keys_.clear();
    buttons_.clear();
  }

 private:
  std::vector<Key> keys_;
  std::vector<std::string> buttons_;
};

class DoorsTest : public ::testing::Test {
 protected:
  DoorsTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterAnimKinds(r);
    RegisterAudioKinds(r);
    RegisterDoorsKinds(r);
    engine.set_inputFeeder(&input);
  }

  /// Steps frames of kDt until `seconds` have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// Appends `label` to `events` whenever `event` fires.
  void Record(SceneEvent& event, std::string label) {
    event.AddListener([this, label] { events.push_back(label); });
  }

  /// A door root "Door" with `flap_count` sliding flaps "Flap1".. (closed at the origin, open at
  /// x = 1, each part taking 1 s).
  DoorMain& MakeDoor(int flap_count = 1) {
    SceneObject& root = engine.CreateObject("Door");
    DoorMain& door = *root.Add<DoorMain>();
    door.locked = LOCKED_STATUS::UNLOCKED;
    for (int i = 0; i < flap_count; ++i) {
      SceneObject& leaf = engine.CreateObject("Flap" + std::to_string(i + 1), &root);
      FlapClass& flap = *leaf.Add<FlapClass>();
      flap.open_position = {1, 0, 0};
      flap.open_position_speed = flap.close_position_speed = 1;
      flap.open_rotation_speed = flap.close_rotation_speed = 1;
      door.door_flaps.push_back(&flap);
    }
    return door;
  }
  static FlapClass& Flap(DoorMain& door, size_t index = 0) { return *door.door_flaps[index]; }

  /// Records the door's events and each flap's start and end events ("f1.open-start", ...).
  void RecordDoor(DoorMain& door) {
    Record(door.OnOpenDenial, "denial");
    Record(door.OnFirstTimeOpened, "first");
    Record(door.OnUnlock, "unlock");
    Record(door.OnLock, "lock");
    for (size_t i = 0; i < door.door_flaps.size(); ++i) {
      const std::string f = "f" + std::to_string(i + 1) + ".";
      FlapClass& flap = Flap(door, i);
      Record(flap.OnOpeningStarts, f + "open-start");
      Record(flap.OnOpeningEnds, f + "open-end");
      Record(flap.OnClosingStarts, f + "close-start");
      Record(flap.OnClosingEnds, f + "close-end");
    }
  }

  // The engine goes first at teardown, while the store and the record it may touch still exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  Strings events;
  TapFeeder input;
  Engine engine;
};

}  // namespace hg::test
