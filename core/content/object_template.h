#pragma once
// A template: an object tree from content/templates/<Name>.json that scenes place and game code
// copies at run time. It is an asset of kind "Template", so fields can name one by its name.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/asset.h"
#include "core/reflect/read_context.h"

namespace hg {

class ObjectTemplate final : public Asset {
 public:
  static constexpr std::string_view kKind = "Template";

  ObjectTemplate(std::string name, std::string file, nlohmann::json root)
      : Asset(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}
  std::string_view kind() const override { return kKind; }

  /// The file faults name ("templates/Door.json").
  const std::string& file() const { return file_; }
  /// The root object's data, as in a scene file's "objects" entries.
  const nlohmann::json& root() const { return root_; }

 private:
  std::string file_;
  nlohmann::json root_;
};

}  // namespace hg
