#pragma once
// Where a value read from scene data came from, and where its faults go.

#include <string>
#include <string_view>
#include <vector>

namespace hg {

class SceneObject;
class Asset;

/// One fault in content: `file: pointer: message`.
struct ContentFault {
  std::string file;
  std::string pointer;
  std::string message;
  std::string ToString() const { return file + ": " + pointer + ": " + message; }
};

/// Resolves names in scene data to live objects and loaded assets.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  /// An object by its path within the scene ("Door_03/Flap_L"), or nullptr.
  virtual SceneObject* ResolveObject(std::string_view path) = 0;
  /// An asset by name and kind, or nullptr.
  virtual const Asset* ResolveAsset(std::string_view name, std::string_view kind) = 0;
};

/// Carried down while a value is read, so each fault names its JSON pointer.
struct ReadContext {
  RefResolver* resolver = nullptr;
  std::vector<ContentFault>* faults = nullptr;
  std::string file;
  std::string pointer;

  /// Records a fault at this pointer; always returns false so readers can `return ctx.Fail(..)`.
  bool Fail(std::string message) const;
  ReadContext Child(std::string_view key) const;
  ReadContext Child(size_t index) const;
};

}  // namespace hg
