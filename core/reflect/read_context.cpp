#include "core/reflect/read_context.h"

#include <charconv>
#include <string>

namespace hg {

bool ReadContext::Fail(std::string message) const {
  if (faults != nullptr)
    faults->push_back({file, pointer.empty() ? "/" : pointer, std::move(message)});
  return false;
}

ReadContext ReadContext::Child(std::string_view key) const {
  // Built in place, one allocation: contexts are made for every value a scene load reads.
  ReadContext child{resolver, faults, file, {}};
  child.pointer.reserve(pointer.size() + 1 + key.size());
  child.pointer += pointer;
  child.pointer += '/';
  // JSON pointer escaping: '~' becomes "~0" and '/' becomes "~1".
  for (const char c : key) {
    if (c == '~') {
      child.pointer += "~0";
    } else if (c == '/') {
      child.pointer += "~1";
    } else {
      child.pointer += c;
    }
  }
  return child;
}

ReadContext ReadContext::Child(size_t index) const {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  ReadContext child{resolver, faults, file, {}};
  child.pointer.reserve(pointer.size() + 1 + static_cast<size_t>(end - digits));
  child.pointer += pointer;
  child.pointer += '/';
  child.pointer.append(digits, end);
  return child;
}

}  // namespace hg
