/*
 * Prepares the level's PINs in a fixed order: creation claims the shared instance, loads the
 * entered flags and then draws digits, and the first frame fires one start event per entry from
 * those flags. Lookups by index go through Pin, which turns a bad index into nullptr, so the text
 * and flag queries still have an answer to give. Saving and loading carry only the entered flags,
 * not the digits.
 */
#include "locks/level_pins_handler.h"

#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/util/number_text.h"
#include "core/util/random.h"
#include "locks/level_save_keys.h"

namespace hg {
namespace {

// Random::Range(min, max) returns min for max <= min, which gives equal bounds their length and
// makes the minimum win over a smaller maximum.
std::string DrawDigits(const LEVEL_pins_handler::PIN_STRUCT& entry) {
  // Bounds 4 and 7 give a length of 4, 5 or 6; bounds 4 and 2 give 4.
  const int length = Random::Range(entry.min_random_length, entry.max_random_length);
  std::string digits;
  digits.reserve(static_cast<size_t>(length));
  // The upper bound 10 is exclusive, so each character lies in '0'..'9', and a PIN may start with
  // zeros.
  for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + Random::Range(0, 10)));
  return digits;
}

}  // namespace

void LEVEL_pins_handler::OnCreate() {
  LEVEL_pins_handler* older = nullptr;
  ClaimInstance(Instance, *this, InstanceRule::NewestWins, &older);
  if (older != nullptr) engine().Destroy(*older);
  if (auto_load_on_awake) LoadPINSsStatuses();
  // After the load: a PIN entered and saved in an earlier visit keeps the scene's digits.
  DrawRandomPins();
}

void LEVEL_pins_handler::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

void LEVEL_pins_handler::DrawRandomPins() {
  for (PIN_STRUCT& entry : level_pins) {
    if (entry.random && !entry.entered) entry.pin = DrawDigits(entry);
  }
}

void LEVEL_pins_handler::OnFirstFrame() {
  for (const PIN_STRUCT& entry : level_pins) {
    (entry.entered ? entry.OnStartIfEntered : entry.OnStartIfNotEntered).Fire();
  }
}

std::string LEVEL_pins_handler::MissingPinText(int32_t pin_index, bool masking_form) {
  return std::string(masking_form ? "CANT GET TARGET PIN (index: "
                                  : "CANT GET TARGET PIN (index ") +
         DecimalText(pin_index) + ")";
}

LEVEL_pins_handler::PIN_STRUCT* LEVEL_pins_handler::Pin(int32_t index) {
  // The sign is tested before the cast, because -1 as size_t would become a huge number.
  if (index < 0 || static_cast<size_t>(index) >= level_pins.size()) return nullptr;
  return &level_pins[static_cast<size_t>(index)];
}

const LEVEL_pins_handler::PIN_STRUCT* LEVEL_pins_handler::Pin(int32_t index) const {
  // Shares the bounds check of the other overload, which changes nothing; the result becomes const
  // again on return.
  return const_cast<LEVEL_pins_handler*>(this)->Pin(index);
}

std::string LEVEL_pins_handler::GetPinByIndex(int32_t pin_index) {
  const PIN_STRUCT* entry = Pin(pin_index);
  if (entry == nullptr || entry->pin.empty()) return MissingPinText(pin_index, false);
  return entry->pin;
}

std::string LEVEL_pins_handler::GetPinByIndex(int32_t pin_index, int32_t hide_symbol_index,
                                              const std::string& hide_symbol) const {
  const PIN_STRUCT* entry = Pin(pin_index);
  if (entry == nullptr || entry->pin.empty()) return MissingPinText(pin_index, true);
  std::string text = entry->pin;
  // The PIN is not empty here, so `last` is at least 0. For "4821", position 9 is clamped to 3 and
  // "*" gives "482*". A longer hide_symbol lengthens the text.
  const int32_t last = static_cast<int32_t>(text.size()) - 1;
  const int32_t at =
      hide_symbol_index < 0 ? 0 : (hide_symbol_index > last ? last : hide_symbol_index);
  text.replace(static_cast<size_t>(at), 1, hide_symbol);
  return text;
}

bool LEVEL_pins_handler::IsPINentered(int32_t id) {
  const PIN_STRUCT* entry = Pin(id);
  return entry != nullptr && entry->entered;
}

void LEVEL_pins_handler::SavePINSsStatuses() {
  SaveLevelFlags(engine().activeSceneName(), kGotPinsSaves, kPinStatusWord, level_pins.size(),
                 [this](size_t i) { return level_pins[i].entered; });
}

void LEVEL_pins_handler::LoadPINSsStatuses() {
  // A load that goes through overwrites each flag, so a PIN entered since the last save reads as
  // not entered again.
  LoadLevelFlags(engine().activeSceneName(), kGotPinsSaves, kPinStatusWord, level_pins.size(),
                 [this](size_t i, bool value) { level_pins[i].entered = value; });
}

}  // namespace hg
