#pragma once
// A solver for level scenes: the level's graph of locked doors, key cards, keypads, code notes and
// breakable walls, walked on the level's own navmesh from the player's start to its completion
// trigger, opening each locked door once its key has been reached.

#include <string>
#include <vector>

#include "core/math/vec.h"

namespace hg {

class Engine;
class SceneObject;

/// What the solver read from a loaded level and what it found.
///
/// Keys, as the scene wires them:
/// - a key card (CardInSceneHandler) unlocks the doors its OnPickup unlocks (UnlockDoor,
///   UnlockDoorNoInvoke, SetLocked UNLOCKED, SetLockedNoInvoke false);
/// - a keypad (PinInSceneHandler) opens the PIN pad its OnInteract shows; the pad unlocks the
///   doors of its OnCorrect once its code is known;
/// - a code is known once every note of it has been read: the PINNote objects of its index (all
///   digits but the last) and the clue notes named "PinClue_<index>" (which must show the last
///   digit); a code without both kinds of note cannot be known;
/// - a breakable wall (CrackTheWall) hit through a RayInteractable opens once it is reached.
/// Doors unlocked in the scene data are passable (their triggers open them); locked ones block
/// until a key that was reached unlocks them.
struct LevelSolution {
  /// The completion trigger was reached.
  bool solved = false;
  /// What was reached, in the order it could be: "card Office/RedCard", "door Corridor/RedDoor",
  /// "note Archive/PinNote", "keypad UpperHall/Keypad", "wall Corridor/CrackedWall", "exit ...".
  std::vector<std::string> steps;
  /// Faults of the level's data found on the way (a clue that does not show the last digit...).
  std::vector<std::string> faults;
};

class LevelSolver {
 public:
  /// Reads the graph from the scene loaded in `engine` (which must have run one frame so that
  /// every component has started).
  explicit LevelSolver(Engine& engine);

  /// Walks from the start; doors named in `never_unlock` stay locked whatever is found.
  LevelSolution Solve(const std::vector<std::string>& never_unlock = {});
  /// True when the completion trigger can be reached with every locked door locked (every wall
  /// that can break broken): the level can be finished without its keys.
  bool FinishableWithoutKeys();
  /// The locked doors that some key of the level unlocks.
  std::vector<std::string> KeyedDoors() const;

  /// An object's path from its root, "Corridor/RedDoor".
  static std::string PathOf(const SceneObject& object);

 private:
  struct Door {
    std::string path;
    SceneObject* object = nullptr;
    bool locked = false;
  };
  struct Key {
    enum class Kind { Card, Keypad, Note, Wall };
    Kind kind = Kind::Card;
    std::string path;
    Vec3 position{};
    std::vector<size_t> unlocks;  // indices into doors_
    int pin = -1;                 // keypads and notes
    SceneObject* object = nullptr;
    bool misleads = false;  // a clue that does not show its code's last digit
  };
  struct State;

  void ReadDoors();
  void ReadKeys();
  void ReadPins();
  std::vector<size_t> UnlockedBy(const struct SceneEvent& event) const;
  /// Poses the doors and walls of `state` and rebakes the navmesh.
  void Apply(const State& state);
  bool Reachable(Vec3 target, float reach) const;
  bool PinKnown(int pin, const State& state) const;
  LevelSolution Walk(State state, const std::vector<std::string>& never_unlock);

  Engine& engine_;
  Vec3 start_{};
  std::vector<Vec3> exits_;
  std::vector<Door> doors_;
  std::vector<Key> keys_;
  std::vector<std::string> pins_;  // the digits of each PIN of the registry
  std::vector<std::string> faults_;
};

}  // namespace hg
