#pragma once
// A short on-screen text in the current language, shown for a few seconds at one of three
// screen places. One message is on screen at a time across all messengers.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scene/game_component.h"
#include "doors/door_enums.h"

namespace hg {

class Font;
class UiRect;
class Text;

/// Builds its own overlay each time it shows; takes anchors, fallback font and language from the
/// level master (language 0 and the default anchors without one).
///
/// Size: the text is drawn at `text_size`; 0 means the level master's `default_text_size`
/// (40 without a level master, or when that is 0 too).
/// Missing translation: with no entry for the current language (or a negative index) the first
/// entry is shown; with no texts at all the message is shown empty, still replacing the old one.
class MessengerClass : public GameComponent {
 public:
  /// The message's canvas object now on screen, shared by all messengers; absent when none.
  static inline Ref<SceneObject> display_message;

  TEXT_POSITION text_position = TEXT_POSITION::LOW_MIDDLE;
  /// Chosen at the first show when not set (level master's default font, else "Arial.ttf"), and
  /// kept for later shows.
  const Font* text_font = nullptr;
  uint8_t text_size = 40;
  /// Whole seconds of scaled time; 0 keeps the message until replaced or removed.
  uint8_t text_display_time = 2;
  /// One entry per language index.
  std::vector<std::string> texts;

  /// Removes the message on screen (at the end of this frame) and shows this one, visible from
  /// the end of this frame.
  void ShowHUDMessage();
  /// Removes the message now on screen after `time` seconds of scaled time; none: nothing.
  void DestroyHUDMessage(int time);
  /// A new root object with an overlay canvas scaled against 1920 x 1080.
  SceneObject& CreateCanvas();
  /// A new text element under `parent` at its local origin.
  UiRect& CreateText(Transform& parent);
  /// Middle-centre alignment, and the anchors of `position` (only the alignment for a value
  /// outside the enumeration).
  void SetTextPosition(UiRect& _transform, TEXT_POSITION position);

  /// The size the text is drawn at (see the class comment).
  int ResolvedFontSize() const;
  /// The text for the level master's language (see the class comment).
  const std::string& CurrentText() const;

 private:
  Routine text_enable(Ref<Text> text);
};

}  // namespace hg
