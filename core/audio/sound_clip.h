#pragma once
// A sound: its name, its length and the file the front end plays.
//
// Content data (kind "SoundClip"):
//   {"name": "door_creak", "length": 1.25, "file": "sounds/door_creak.ogg"}
//   length: seconds (>= 0); file: optional, relative to content/assets/ (headless runs never open
//   it; the model keeps time by `length`).

#include <string>
#include <string_view>

#include "core/reflect/asset.h"

namespace hg {

class SoundClip final : public Asset {
 public:
  static constexpr std::string_view kKind = "SoundClip";

  explicit SoundClip(std::string name, float length_seconds = 0, std::string file_name = {})
      : Asset(std::move(name)), length(length_seconds), file(std::move(file_name)) {}
  std::string_view kind() const override { return kKind; }

  /// Seconds.
  float length = 0;
  /// Relative to content/assets/; empty for a silent clip.
  std::string file;
};

}  // namespace hg
