#pragma once
// Readers for top-level sections of a scene file beyond "name" and "objects", registered by the
// services that own them (the render state reads "renderSettings": sky, ambient colour, fog).
// The content loader stays free of those services.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/read_context.h"

namespace hg {

class Engine;

/// Reads one section into `engine`'s service. Called at every scene build (checks included,
/// into the throwaway engine) after the objects exist; with a null value when the scene has no
/// such section, so the reader can reset to its defaults. Returns false after ctx.Fail(...).
using SceneSectionReader =
    std::function<bool(Engine& engine, const nlohmann::json& value, const ReadContext& ctx)>;

class SceneSections {
 public:
  static SceneSections& Global();
  /// Registering a key again replaces its reader.
  void Register(std::string key, SceneSectionReader reader);
  const SceneSectionReader* Find(std::string_view key) const;
  std::vector<std::string> Keys() const;

 private:
  struct Entry {
    std::string key;
    SceneSectionReader reader;
  };
  std::vector<Entry> entries_;
};

}  // namespace hg
