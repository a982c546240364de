#include "core/reflect/read_context.h"

#include <string>

namespace hg {

bool ReadContext::Fail(std::string message) const {
  if (faults != nullptr)
    faults->push_back({file, pointer.empty() ? "/" : pointer, std::move(message)});
  return false;
}

ReadContext ReadContext::Child(std::string_view key) const {
  // JSON pointer escaping: '~' becomes "~0" and '/' becomes "~1".
  std::string escaped;
  for (const char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  ReadContext child = *this;
  child.pointer = pointer + "/" + escaped;
  return child;
}

ReadContext ReadContext::Child(size_t index) const {
  ReadContext child = *this;
  child.pointer = pointer + "/" + std::to_string(index);
  return child;
}

}  // namespace hg
