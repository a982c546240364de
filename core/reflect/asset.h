#pragma once
// Base of named content assets (audio clips, animation clips, materials, sprites, fonts, data).

#include <string>
#include <string_view>

namespace hg {

/// Assets are loaded with the content and live as long as it; components hold `const T*`.
/// Each asset kind declares `static constexpr std::string_view kKind` (e.g. "SoundClip").
class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  virtual std::string_view kind() const = 0;

 private:
  std::string name_;
};

}  // namespace hg
