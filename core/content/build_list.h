#pragma once
// The scenes of the game in build order (content/build.json); index 0 is the first scene.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/read_context.h"

namespace hg {

class BuildList {
 public:
  /// Reads `{"scenes": ["Boot", "MainMenu", ...]}`. Names must be safe file stems and unique;
  /// each fault names its pointer. Faulty entries are left out.
  static BuildList FromJson(const nlohmann::json& j, const std::string& file,
                            std::vector<ContentFault>& faults);

  const std::vector<std::string>& scenes() const { return scenes_; }
  int size() const { return static_cast<int>(scenes_.size()); }
  /// Build index of `name`, or -1 when it is not in the list.
  int IndexOf(std::string_view name) const;
  /// The name at `index`, or nullptr when out of range.
  const std::string* NameAt(int index) const;

 private:
  std::vector<std::string> scenes_;
};

}  // namespace hg
