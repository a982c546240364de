#include "core/ui/font.h"

namespace hg {

const Font& Font::Default() {
  // A function-local static: built on first use, never destroyed before its readers.
  static const Font* const builtin = new Font(std::string(kBuiltinName), {});
  return *builtin;
}

const Font* Font::Builtin(std::string_view name) {
  return name == kBuiltinName ? &Default() : nullptr;
}

}  // namespace hg
