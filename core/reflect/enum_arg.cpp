/*
 * Checks a name or number against a registered enumeration and returns the fault text, empty on
 * success. ParseEnumValue turns script text into a JSON number or string and leaves the decision
 * to ReadEnumValue, so both follow the same rules.
 */
#include "core/reflect/enum_arg.h"

#include <charconv>
#include <cstdint>

#include "core/reflect/type_registry.h"

namespace hg {

std::string ReadEnumValue(const EnumKind& e, const nlohmann::json& j, int& out) {
  if (j.is_string()) {
    const int* v = e.Find(j.get<std::string>());
    if (v == nullptr) return "'" + j.get<std::string>() + "' is not a value of " + e.name;
    out = *v;
    return {};
  }
  // Tested first because is_number_integer() also holds for unsigned values: 18446744073709551615
  // read as int64_t would become -1.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
    return j.dump() + " is not a value of " + e.name;
  }
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX || !e.Has(static_cast<int>(v))) {
      return j.dump() + " is not a value of " + e.name;
    }
    out = static_cast<int>(v);
    return {};
  }
  if (j.is_number()) return j.dump() + " is not a value of " + e.name;
  return "expected a value name or number of " + e.name;
}

std::string ParseEnumValue(const EnumKind& e, std::string_view text, int& out) {
  int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // The whole text must parse: "12" is a number, while "12x" is tried as a name, as is a number
  // too big for int64_t.
  if (!text.empty() && ec == std::errc() && ptr == end) return ReadEnumValue(e, number, out);
  return ReadEnumValue(e, std::string(text), out);
}

}  // namespace hg
