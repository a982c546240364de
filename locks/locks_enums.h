#pragma once
// The enumerations of key cards, keypads and keypad lamps, with the numbers that saved levels and
// wiring rely on.

#include <cstdint>
#include <string>

#include "core/reflect/enum_arg.h"

namespace hg {

/// Which card a key-card entry stands for; the value only identifies the entry.
enum class KEY_CARD : int32_t {
  RED = 0,
  GREEN = 1,
  BLUE = 2,
  YELLOW = 3,
  PURPLE = 4,
  BLACK = 5,
  WHITE = 6,
  BRONZE = 7,
  SILVER = 8,
  GOLD = 9,
  PLATINUM = 10,
  KEY = 11,
  NONE = 12
};

/// How a keypad in the scene is used: standing in its volume plus a button, or the aiming ray
/// plus a button. Its numbers differ from those of TRIGGER_TYPE.
enum class PAD_INTERACTION_TYPES : int32_t { PROXIMITY_MANUAL = 0, RAY_MANUAL = 1 };

/// The colour a keypad's lamps show.
enum class LIGHT_STATUS : int32_t { DEFAULT = 0, WRONG = 1, CORRECT = 2 };

/// The card as the log texts write it: the value's name ("RED"), or the plain number when the
/// integer is not a defined value ("99").
std::string KeyCardName(int32_t card);

/// Wired operations take these enumerations by value name or number (checked when loaded).
template <>
struct ArgTraits<KEY_CARD> : EnumArg<KEY_CARD> {};
template <>
struct ArgTraits<LIGHT_STATUS> : EnumArg<LIGHT_STATUS> {};

}  // namespace hg
