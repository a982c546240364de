/*
 * Composes a two-line note from a translated phrase and a masked PIN taken from the registry, and
 * writes it once.
 */
#include "locks/pin_note.h"

#include "core/ui/text.h"
#include "locks/language_text.h"
#include "locks/level_pins_handler.h"

namespace hg {

// Needs a non-empty pin, because the size minus 2 would wrap around at zero. "1234" grows to "1 2
// 3 4 ", is cut to "1 2 3 ", and the appended " _" accounts for the double space before the
// underscore.
std::string PINNote::MaskedDigits(const std::string& pin) {
  std::string shown;
  for (char digit : pin) {
    shown.push_back(digit);
    shown.push_back(' ');
  }
  // Cutting the last digit and its space leaves the others, each followed by one space.
  shown.resize(shown.size() - 2);
  return shown + " _";
}

void PINNote::OnFirstFrame() {
  Text* text = note_text_component.get();
  if (text == nullptr) return;
  const LEVEL_pins_handler* registry = PinRegistry();
  const LEVEL_pins_handler::PIN_STRUCT* entry =
      registry == nullptr ? nullptr : registry->Pin(pin_id);
  const std::string second_line = entry != nullptr && !entry->pin.empty()
                                      ? MaskedDigits(entry->pin)
                                      : LEVEL_pins_handler::MissingPinText(pin_id, false);
  text->text = TextForLanguage(note_phrase, CurrentLanguage()) + "\n" + second_line;
}

}  // namespace hg
