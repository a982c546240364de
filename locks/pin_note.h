#pragma once
// A note in the scene that shows one of the level's PINs with its last digit hidden.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Text;

/// Writes its text element once, before the first frame: the phrase of the current language, a
/// line break, then every digit but the last each followed by a space, then " _" ("1 2 3  _" for
/// 1234; " _" alone for a one-digit PIN). A later change of the PIN or the language does not
/// rewrite it. When the PIN has no digits, or no registry or PIN of index `pin_id` exists, the
/// second line is the registry's answer for such a PIN ("CANT GET TARGET PIN (index N)"), so
/// the fault shows in play tests.
class PINNote : public GameComponent {
 public:
  /// One element per language; a missing translation falls back to the first element.
  std::vector<std::string> note_phrase;
  /// Index of the PIN in the registry's `level_pins`.
  int32_t pin_id = 0;
  /// Where the note is written; without one the note writes nothing.
  Ref<Text> note_text_component;

  void OnFirstFrame() override;

  /// The second line of the note for `pin` as described above (pin non-empty).
  static std::string MaskedDigits(const std::string& pin);
};

}  // namespace hg
