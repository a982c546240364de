/*
 * Turns the prefs map into versioned JSON text and back. Writing sorts the values by held type
 * into three sections; reading merges those sections into one map, so the section alone decides a
 * value's type. The first fault ends a read with no values at all, and its message starts with the
 * place in the document. The UTF-8 check stands apart: callers run it before storing text, because
 * the JSON library throws when it dumps invalid UTF-8.
 */
#include "core/prefs/prefs_format.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace hg {
namespace {

using nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

// JSON has no literal for these values and the library would dump them as null, which
// FloatFromJson refuses. The sign and payload bits of a NaN are not kept.
json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Every float is exactly a double, and the library writes doubles so they read back exactly.
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& j) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  // Whole numbers pass too, so 3 reads as 3.0f, while 1e39 is refused.
  const double d = j.get<double>();
  // Converting an out-of-range double to float is undefined; such a file is damaged.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return std::nullopt;
  }
  return static_cast<float>(d);
}

std::optional<int32_t> IntFromJson(const json& j) {
  // The parser holds non-negative integers as unsigned, so they are checked before any signed
  // read: 18446744073709551615 fetched as int64_t would wrap to -1 and pass the range test below.
  // A number such as 1.0 is a float to the library and is refused.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto i = j.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(i);
}

std::optional<PrefsValue> ValueFromJson(const std::string& section, const json& j) {
  if (section == kIntSection) {
    if (auto v = IntFromJson(j)) return PrefsValue(*v);
  } else if (section == kFloatSection) {
    if (auto v = FloatFromJson(j)) return PrefsValue(*v);
  } else if (j.is_string()) {
    return PrefsValue(j.get<std::string>());
  }
  return std::nullopt;
}

// Escapes a key for use in a JSON pointer, one character at a time so that an added ~ is not
// escaped again: "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
  std::string out;
  for (const char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

const char* ExpectedText(const std::string& section) {
  if (section == kIntSection) return "expected an integer in the 32-bit range";
  if (section == kFloatSection) return "expected a number in the float range";
  return "expected a string";
}

bool ReadSection(const json& root, const std::string& section, PrefsValues* out,
                 std::string* error) {
  const auto it = root.find(section);
  // A missing section counts as empty.
  if (it == root.end()) return true;
  if (!it->is_object()) {
    *error = "/" + section + ": expected an object";
    return false;
  }
  for (const auto& [key, j] : it->items()) {
    const std::string where = "/" + section + "/" + PointerToken(key);
    auto value = ValueFromJson(section, j);
    if (!value) {
      *error = where + ": " + ExpectedText(section);
      return false;
    }
    // The map is shared by all three sections, so a refused insert means an earlier section
    // already holds the key.
    if (!out->emplace(key, std::move(*value)).second) {
      *error = where + ": the key is stored under another type too";
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only start overlong two-byte forms, so they are left out here and the later
    // overlong test needs only the longer lengths.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07u;
    } else {
      return false;
    }
    // The whole sequence must fit, or the loop below would read past the end.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      code = (code << 6u) | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

std::string SerializePrefs(const PrefsValues& values) {
  json root = json::object();
  root["version"] = kPrefsFormatVersion;
  // Made as objects up front, since an unused section would otherwise be written as null and fail
  // to load.
  json ints = json::object();
  json floats = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      ints[key] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      floats[key] = FloatToJson(*f);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  root[kIntSection] = std::move(ints);
  root[kFloatSection] = std::move(floats);
  root[kStringSection] = std::move(strings);
  return root.dump(2) + "\n";
}

std::optional<PrefsValues> ParsePrefs(std::string_view text, std::string* error) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    *error = "not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    *error = ": expected an object";
    return std::nullopt;
  }
  const auto version = root.find("version");
  // The type is tested before the fetch, because get throws on a string or other non-number.
  if (version == root.end() || !version->is_number_integer() ||
      version->get<int64_t>() != kPrefsFormatVersion) {
    *error = "/version: expected " + std::to_string(kPrefsFormatVersion);
    return std::nullopt;
  }
  PrefsValues values;
  for (const char* section : {kIntSection, kFloatSection, kStringSection}) {
    if (!ReadSection(root, section, &values, error)) return std::nullopt;
  }
  return values;
}

}  // namespace hg
