/*
 * Works out whether a level can be finished, by switching between a list of locks and the walkable
 * ground. The constructor reads doors, PINs and keys from the loaded scene and notes faults in its
 * wiring. Walk then repeats one pass: Apply sets doors and walls to the current state and bakes
 * the navmesh, and the keys in reach are taken, until an exit is in reach or a pass gains nothing.
 * This works on the live scene, so doors, wall colliders and bake settings are left changed
 * afterwards.
 */
#include "tests/levels/level_solver.h"

#include <algorithm>
#include <cmath>

#include "actors/crack_the_wall.h"
#include "core/events/scene_event.h"
#include "core/nav/navigation_system.h"
#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/reflect/type_registry.h"
#include "core/render/text_3d.h"
#include "core/scene/engine.h"
#include "core/ui/text.h"
#include "doors/door_controller.h"
#include "doors/ray_interactable.h"
#include "flow/level_complete_trigger.h"
#include "locks/card_in_scene_handler.h"
#include "locks/level_pins_handler.h"
#include "locks/pin_in_scene_handler.h"
#include "locks/pin_note.h"
#include "locks/pin_pad.h"

namespace hg {
namespace {

// How near a reachable navmesh point must come to a key, across: the player's use ray is 2.2 m
// long from an eye that stands at least a navmesh agent's radius (0.5 m) from walls.
constexpr float kReach = 1.9f;
// Keys lie from the floor up to above eye height; none is reached from the storey below.
constexpr float kBelowFloor = 0.5f;
constexpr float kAboveFloor = 2.6f;
// An object whose name starts with this is a clue for the PIN numbered after it: "PinClue_2"
// belongs to PIN 2.
constexpr const char* kCluePrefix = "PinClue_";

// The names must stand in the order of Key::Kind's values, since Walk casts the kind to the index.
const char* KindName(int kind) {
  static constexpr const char* kNames[] = {"card", "keypad", "note", "wall"};
  return kNames[kind];
}

// True if the event has a call of that name wired to exactly this object. Calls without an
// operation are passed over.
bool WiresCall(const SceneEvent& event, const char* op, const SceneObject* target) {
  for (const WiredCall& call : event.WiredCalls()) {
    if (call.op != nullptr && call.op->name == op && call.target.get() == target) return true;
  }
  return false;
}

// Collects the object and everything below it, parents before their children.
void Visit(Transform& t, std::vector<SceneObject*>& out) {
  out.push_back(&t.sceneObject());
  for (Transform* child : t.children()) Visit(*child, out);
}

// Searches 3D and UI texts on the root and below it. The digit may stand anywhere in a text, so
// "**7" shows 7.
bool ShowsText(SceneObject& root, char digit) {
  std::vector<SceneObject*> all;
  Visit(root.transform(), all);
  for (SceneObject* o : all) {
    for (const Text3D* t : o->FindAll<Text3D>()) {
      if (t->text.find(digit) != std::string::npos) return true;
    }
    for (const Text* t : o->FindAll<Text>()) {
      if (t->text.find(digit) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

// What has been gained so far. The vectors run parallel to doors_ and keys_ and must have their
// sizes.
struct LevelSolver::State {
  std::vector<bool> unlocked;  // per door
  std::vector<bool> reached;   // per key
};

// Names from the root down, as in "House/Hall/Door". These paths appear in steps and faults, and
// never_unlock is matched against them exactly.
std::string LevelSolver::PathOf(const SceneObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

// A missing player or exit is noted as a fault and reading goes on, so one run reports everything
// it finds.
LevelSolver::LevelSolver(Engine& engine) : engine_(engine) {
  if (const SceneObject* player = engine_.FindByTag("Player")) {
    start_ = player->transform().position();
    // The walk is the player's, not a creature's: the mesh is baked for the player's capsule.
    if (const CharacterBody* body = player->Find<CharacterBody>()) {
      // A reference into the navigation system: the values set here hold for each bake that Apply
      // makes later.
      NavBuildSettings& bake = engine_.system<NavigationSystem>().buildSettings();
      bake.agentRadius = body->radius;
      bake.agentHeight = body->height;
      // One voxel more than the body's step: a ramp's height changes by up to a voxel from cell
      // to cell, and a climb of exactly the step height reads some ramps as ledges.
      bake.agentClimb = body->stepOffset + bake.cellHeight;
      bake.agentMaxSlope = body->slopeLimit;
    }
  } else {
    faults_.push_back("no object tagged Player: nowhere to start");
  }
  for (const LevelComplete* c : engine_.FindAll<LevelComplete>()) {
    exits_.push_back(c->transform().position());
  }
  for (const leveltrigger* c : engine_.FindAll<leveltrigger>()) {
    exits_.push_back(c->transform().position());
  }
  if (exits_.empty()) faults_.push_back("no completion trigger (LevelComplete or leveltrigger)");
  // ReadKeys must come last: it turns wired targets into indices of doors_ and checks clues
  // against pins_.
  ReadDoors();
  ReadPins();
  ReadKeys();
}

void LevelSolver::ReadDoors() {
  // `locked` keeps the door's state as loaded. Apply opens and closes the doors later, so it must
  // not be read from them again.
  for (DoorMain* d : engine_.FindAll<DoorMain>()) {
    doors_.push_back({PathOf(d->sceneObject()), &d->sceneObject(),
                      d->GetLockedStatus() == LOCKED_STATUS::LOCKED});
  }
}

// The position in level_pins is the number by which pads and notes name a PIN, so the order is
// kept and empty PINs are not dropped.
void LevelSolver::ReadPins() {
  if (const LEVEL_pins_handler* pins = engine_.FindObjectOfType<LEVEL_pins_handler>()) {
    for (const auto& p : pins->level_pins) pins_.push_back(p.pin);
  }
}

// Indices of the doors this event unlocks. A door wired twice is listed twice; Walk and KeyedDoors
// skip the repeat. The call's target must be the very object that holds the DoorMain, otherwise it
// matches nothing.
std::vector<size_t> LevelSolver::UnlockedBy(const SceneEvent& event) const {
  std::vector<size_t> out;
  for (const WiredCall& call : event.WiredCalls()) {
    if (call.op == nullptr) continue;
    const std::string& op = call.op->name;
    // The two setters take different arguments: SetLocked gets a LOCKED_STATUS as an integer,
    // SetLockedNoInvoke a bool where false means unlocked.
    const bool unlocks =
        op == "UnlockDoor" || op == "UnlockDoorNoInvoke" ||
        (op == "SetLocked" && call.arg.i == static_cast<int>(LOCKED_STATUS::UNLOCKED)) ||
        (op == "SetLockedNoInvoke" && !call.arg.b);
    if (!unlocks) continue;
    for (size_t i = 0; i < doors_.size(); ++i) {
      if (doors_[i].object == call.target.get()) out.push_back(i);
    }
  }
  return out;
}

// Fills keys_ with cards, keypads, notes, clues and walls, in that order, then checks that each
// keypad's PIN can be learned. Later code refers to keys by index, so the list must not change
// after this.
void LevelSolver::ReadKeys() {
  for (CardInSceneHandler* card : engine_.FindAll<CardInSceneHandler>()) {
    const std::vector<size_t> doors = UnlockedBy(card->OnPickup);
    if (doors.empty()) continue;  // a pick-up that opens nothing (a save point) is no key
    keys_.push_back({Key::Kind::Card, PathOf(card->sceneObject()), card->transform().position(),
                     doors, -1, &card->sceneObject()});
  }
  for (PinInSceneHandler* pad_point : engine_.FindAll<PinInSceneHandler>()) {
    // The key stands where the player interacts, while its doors come from the pad's OnCorrect
    // event. Only calls that bring up a PINpad count.
    for (const WiredCall& call : pad_point->OnInteract.WiredCalls()) {
      auto* pad = dynamic_cast<PINpad*>(call.component.get());
      if (pad == nullptr || call.op == nullptr ||
          (call.op->name != "ShowPinPad" && call.op->name != "SwitchPadState")) {
        continue;
      }
      keys_.push_back({Key::Kind::Keypad, PathOf(pad_point->sceneObject()),
                       pad_point->transform().position(), UnlockedBy(pad->OnCorrect),
                       pad->pin_index, &pad_point->sceneObject()});
    }
  }
  for (PINNote* note : engine_.FindAll<PINNote>()) {
    // A note opens no door itself; it matters through PinKnown.
    keys_.push_back({Key::Kind::Note,
                     PathOf(note->sceneObject()),
                     note->transform().position(),
                     {},
                     note->pin_id,
                     &note->sceneObject()});
  }
  std::vector<SceneObject*> all;
  for (Transform* root : engine_.RootTransforms()) Visit(*root, all);
  for (SceneObject* o : all) {
    const std::string& name = o->name();
    if (name.rfind(kCluePrefix, 0) != 0) continue;
    // Reads the digits after the prefix and stops at the first other character; with no digits the
    // result is 0.
    const int pin = std::atoi(name.c_str() + std::char_traits<char>::length(kCluePrefix));
    Key clue{Key::Kind::Note, PathOf(*o), o->transform().position(), {}, pin, o};
    // The range and emptiness tests must come before pins_[pin].back() below. For a PIN "4071" the
    // clue has to show '1'. A clue that fails is still kept as a key, marked as misleading, so
    // that PinKnown refuses its PIN.
    if (pin < 0 || static_cast<size_t>(pin) >= pins_.size() || pins_[pin].empty()) {
      faults_.push_back(clue.path + ": no PIN " + std::to_string(pin) + " in the registry");
      clue.misleads = true;
    } else if (!ShowsText(*o, pins_[pin].back())) {
      faults_.push_back(clue.path + ": does not show the last digit '" +
                        std::string(1, pins_[pin].back()) + "' of PIN " + std::to_string(pin));
      clue.misleads = true;
    }
    keys_.push_back(std::move(clue));
  }
  for (CrackTheWall* wall : engine_.FindAll<CrackTheWall>()) {
    SceneObject& o = wall->sceneObject();
    // A wall is a key only if a RayInteractable on the same object wires its press to CrackWall
    // there; otherwise it stays an obstacle.
    bool hittable = false;
    for (const RayInteractable* ray : o.FindAll<RayInteractable>()) {
      hittable = hittable || WiresCall(ray->OnPress, "CrackWall", &o);
    }
    if (hittable)
      keys_.push_back({Key::Kind::Wall, PathOf(o), o.transform().position(), {}, -1, &o});
  }
  // Runs once all notes and clues are in the list. A keypad needs at least one of each, the same
  // rule PinKnown applies.
  for (const Key& k : keys_) {
    if (k.kind != Key::Kind::Keypad) continue;
    bool note = false, clue = false;
    for (const Key& n : keys_) {
      if (n.kind != Key::Kind::Note || n.pin != k.pin) continue;
      (n.object->name().rfind(kCluePrefix, 0) == 0 ? clue : note) = true;
    }
    if (!note) faults_.push_back(k.path + ": no note shows PIN " + std::to_string(k.pin));
    if (!clue)
      faults_.push_back(k.path + ": no clue shows the last digit of PIN " + std::to_string(k.pin));
  }
}

// Brings the scene in line with the state and bakes the navmesh anew. It sets both directions,
// open and closed, so it does not depend on which state was applied before.
void LevelSolver::Apply(const State& state) {
  for (size_t i = 0; i < doors_.size(); ++i) {
    DoorMain* door = doors_[i].object->Find<DoorMain>();
    // A door that was never locked is opened too: a closed door the player can open is no
    // obstacle.
    if (!doors_[i].locked || state.unlocked[i]) {
      door->HardOpenDoorNoInvoke();
    } else {
      door->HardCloseDoorNoInvoke();
    }
  }
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].kind != Key::Kind::Wall) continue;
    for (BoxCollider* box : keys_[i].object->FindAll<BoxCollider>()) {
      // Volumes are left alone; just the solid boxes of a wall vanish once it has been reached.
      if (!box->isVolume) box->set_enabled(!state.reached[i]);
    }
  }
  // Clip-driven flaps take their pose when the animation advances, and the colliders follow their
  // objects at the next physics step: two frames.
  engine_.Frame(1 / 60.f);
  engine_.Frame(1 / 60.f);
  // Baked last, so that the mesh sees the doors and walls in their new places.
  engine_.system<NavigationSystem>().BuildNavMesh();
}

// Whether a walk from the start ends close enough to the target. A path that stops short is
// accepted, and its last point is measured against the target; this is how a key on a shelf, off
// the mesh, can count.
bool LevelSolver::Reachable(Vec3 target, float reach) const {
  const NavMesh* mesh = const_cast<Engine&>(engine_).system<NavigationSystem>().navMesh();
  if (mesh == nullptr) return false;
  std::vector<Vec3> corners;
  if (mesh->FindPath(start_, target, corners) == PathStatus::Failed) return false;
  Vec3 end;
  uint64_t poly = 0;
  // No corners means there is nothing to walk, so the mesh point nearest the start is taken as the
  // end.
  if (corners.empty() && !mesh->FindNearest(start_, mesh->snapExtents(), end, poly)) return false;
  if (!corners.empty()) end = corners.back();
  // Across and up are judged separately. A key 1.5 m and 1 m away along the two axes is 1.8 m
  // across and in reach; at 3 m above the end point it is not.
  const float across = std::hypot(target.x - end.x, target.z - end.z);
  const float up = target.y - end.y;
  return across <= reach && up >= -kBelowFloor && up <= kAboveFloor;
}

// A PIN is known when each note and clue for it has been reached, none misleads, and there is at
// least one of both sorts. With two notes and one clue, all three must have been read.
bool LevelSolver::PinKnown(int pin, const State& state) const {
  bool note = false, clue = false;
  for (size_t i = 0; i < keys_.size(); ++i) {
    const Key& n = keys_[i];
    if (n.kind != Key::Kind::Note || n.pin != pin) continue;
    if (!state.reached[i] || n.misleads) return false;  // every note read, and each one right
    (n.object->name().rfind(kCluePrefix, 0) == 0 ? clue : note) = true;
  }
  return note && clue;
}

// Starts from nothing unlocked and nothing reached, so repeated calls do not build on each other's
// state.
LevelSolution LevelSolver::Solve(const std::vector<std::string>& never_unlock) {
  State state{std::vector<bool>(doors_.size(), false), std::vector<bool>(keys_.size(), false)};
  return Walk(std::move(state), never_unlock);
}

LevelSolution LevelSolver::Walk(State state, const std::vector<std::string>& never_unlock) {
  LevelSolution result;
  result.faults = faults_;
  // Ends by itself: a pass that makes progress marks at least one more key as reached, and no key
  // is taken twice.
  for (bool progress = true; progress;) {
    progress = false;
    Apply(state);
    // Exits are tried before keys, so the steps stop at the first way out and may leave keys
    // untaken.
    for (const Vec3& exit : exits_) {
      if (Reachable(exit, kReach)) {
        result.solved = true;
        result.steps.push_back("exit");
        return result;
      }
    }
    // The mesh stays as it was at the start of the pass, so a door unlocked here lets the player
    // through in the next one. Keypads stand before notes in keys_, so a pad whose last note is
    // read now also waits for the next pass.
    for (size_t i = 0; i < keys_.size(); ++i) {
      const Key& k = keys_[i];
      if (state.reached[i] || !Reachable(k.position, kReach)) continue;
      if (k.kind == Key::Kind::Keypad && !PinKnown(k.pin, state)) continue;
      state.reached[i] = true;
      progress = true;
      result.steps.push_back(std::string(KindName(static_cast<int>(k.kind))) + " " + k.path);
      for (size_t d : k.unlocks) {
        // A barred door stays shut although its key is taken, which shows whether the level can be
        // finished without that door.
        const bool barred = std::find(never_unlock.begin(), never_unlock.end(), doors_[d].path) !=
                            never_unlock.end();
        if (!doors_[d].locked || state.unlocked[d] || barred) continue;
        state.unlocked[d] = true;
        result.steps.push_back("door " + doors_[d].path);
      }
    }
  }
  return result;
}

// Treats all breakable walls as gone, whether or not they can be reached, and keeps locked doors
// shut. True means that some exit can be reached without a card or a PIN.
bool LevelSolver::FinishableWithoutKeys() {
  State state{std::vector<bool>(doors_.size(), false), std::vector<bool>(keys_.size(), false)};
  for (size_t i = 0; i < keys_.size(); ++i) state.reached[i] = keys_[i].kind == Key::Kind::Wall;
  Apply(state);
  for (const Vec3& exit : exits_) {
    if (Reachable(exit, kReach)) return true;
  }
  return false;
}

// Paths of the initially locked doors that some key opens, each once, in the order of the keys.
// They have the form that never_unlock expects. A locked door without a key is not listed.
std::vector<std::string> LevelSolver::KeyedDoors() const {
  std::vector<std::string> out;
  for (const Key& k : keys_) {
    for (size_t d : k.unlocks) {
      if (doors_[d].locked && std::find(out.begin(), out.end(), doors_[d].path) == out.end()) {
        out.push_back(doors_[d].path);
      }
    }
  }
  return out;
}

}  // namespace hg
