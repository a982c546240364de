#pragma once
// The level's registry of PIN codes: fixed or drawn digits and the entered flag of each.

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

/// One per level scene, reached through `Instance` (the newest wins: creating one destroys the
/// older component at the end of the frame). At creation it loads the entered flags, then draws
/// the digits of every random PIN not yet entered, so every note and keypad of one visit sees the
/// same digits. The start events fire once, before the first frame.
class LEVEL_pins_handler : public GameComponent {
 public:
  /// One PIN. Its position in `level_pins` is how notes, keypads and saves name it.
  struct PIN_STRUCT {
    /// The digits, first digit first. A PIN typed on a keypad holds only '0'..'9'.
    std::string pin;
    /// Draw the digits at creation (until the PIN has been entered and saved).
    bool random = false;
    /// Shortest drawn length.
    uint8_t min_random_length = 4;
    /// Exclusive bound of the drawn length, except when equal to the minimum. When it lies below
    /// the minimum, the minimum is the length (every drawn PIN has at least that many digits).
    uint8_t max_random_length = 4;
    bool entered = false;
    /// Fired before the level's first frame when `entered` is true.
    SceneEvent OnStartIfEntered;
    /// Fired before the level's first frame when `entered` is false.
    SceneEvent OnStartIfNotEntered;
  };

  /// The current registry; absent before the first one and once its scene is unloaded.
  static inline Ref<LEVEL_pins_handler> Instance;

  /// The order is part of the saved format.
  std::vector<PIN_STRUCT> level_pins;
  /// Restores the entered flags from the save at creation.
  bool auto_load_on_awake = true;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFirstFrame() override;

  /// The digits of PIN `pin_index` joined; "CANT GET TARGET PIN (index N)" when the PIN has no
  /// digits or the index names no PIN (negative or past the end).
  /// (The one-argument queries are not const members: the reflection builder takes
  /// one-argument operations only in that form.)
  std::string GetPinByIndex(int32_t pin_index);
  /// The same with the character at `hide_symbol_index` replaced by the whole `hide_symbol`. The
  /// position is clamped into the PIN (below 0: the first character; past the end: the last).
  /// "CANT GET TARGET PIN (index: N)" when there are no digits or no such PIN.
  std::string GetPinByIndex(int32_t pin_index, int32_t hide_symbol_index,
                            const std::string& hide_symbol) const;
  /// The answer of GetPinByIndex for a PIN it cannot show: "CANT GET TARGET PIN (index N)", or
  /// with a colon after "index" for the masking form.
  static std::string MissingPinText(int32_t pin_index, bool masking_form);
  /// The entered flag of PIN `id`; false for an index that names no PIN.
  bool IsPINentered(int32_t id);
  /// Entry `index`, or nullptr when the index names no PIN.
  PIN_STRUCT* Pin(int32_t index);
  const PIN_STRUCT* Pin(int32_t index) const;

  /// Writes "GOT_PINS_SAVES" and each entry's " pinstatus " key; nothing for an empty array.
  void SavePINSsStatuses();
  /// Reads the flags back once any level has saved PINs; absent keys read as not entered.
  /// Fires nothing and draws nothing.
  void LoadPINSsStatuses();

 private:
  void DrawRandomPins();
};

/// The live PIN registry, or nullptr.
inline LEVEL_pins_handler* PinRegistry() {
  return LEVEL_pins_handler::Instance.get();
}

}  // namespace hg
