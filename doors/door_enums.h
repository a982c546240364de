#pragma once
// The door system's shared enumerations, with the numbers saved levels and wiring rely on.

#include <cstdint>
#include <string>

#include "core/reflect/enum_arg.h"

namespace hg {

/// A door's lock.
enum class LOCKED_STATUS : int32_t { LOCKED = 0, UNLOCKED = 1 };

/// A door's aggregate state, and a flap's own state.
enum class DOOR_STATE : int32_t { CLOSED = 0, OPENED = 1, INACTION_OPEN = 2, INACTION_CLOSE = 3 };

/// How a door closes again after opening.
enum class DOOR_CLOSE_TYPE : int32_t {
  AUTO_CLOSE = 0,
  TIMED_CLOSE = 1,
  DONT_CLOSE = 2,
  MANUAL_CLOSE = 3
};

/// How a flap moves: interpolated in real time, or by an animation clip in scaled time.
enum class FLAP_MOOVEMENT_TYPE : int32_t { START_END_LERP = 0, ANIMATION_CURVESS = 1 };

/// Which of a flap's two open poses (and clips) an opening uses.
enum class OPEN_DIRECTION : int32_t { DIRECT = 0, REVERSED = 1 };

/// What makes a door trigger request: presence, the aiming ray plus a button, or presence plus
/// a button.
enum class TRIGGER_TYPE : int32_t { PROXIMITY = 0, RAY_MANUAL = 1, PROXIMITY_MANUAL = 2 };

/// The three screen places of on-screen messages (anchor pairs of the level master).
enum class TEXT_POSITION : int32_t { TOP_MIDDLE = 0, CENTER = 1, LOW_MIDDLE = 2 };

/// Wired operations take these enumerations by value name or number (checked when loaded).
template <>
struct ArgTraits<LOCKED_STATUS> : EnumArg<LOCKED_STATUS> {};
template <>
struct ArgTraits<DOOR_STATE> : EnumArg<DOOR_STATE> {};
template <>
struct ArgTraits<DOOR_CLOSE_TYPE> : EnumArg<DOOR_CLOSE_TYPE> {};
template <>
struct ArgTraits<OPEN_DIRECTION> : EnumArg<OPEN_DIRECTION> {};

}  // namespace hg
