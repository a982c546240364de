#pragma once
// The prefs values and their save-file text. The file is JSON, the same on every platform:
//   {"version": 1, "int": {key: n}, "float": {key: x}, "string": {key: "text"}}
// Floats are written as the shortest decimal that reads back to the same float bits; a float
// that is not finite is written as the string "NaN", "Infinity" or "-Infinity".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hg {

/// One stored value: its type is the alternative held.
using PrefsValue = std::variant<int32_t, float, std::string>;
/// All values by key; `std::less<>` lets lookups take a string_view without copying.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

/// The version written, and the only one read.
inline constexpr int kPrefsFormatVersion = 1;

/// True when `text` is well-formed UTF-8 (the file format holds nothing else).
bool IsValidUtf8(std::string_view text);

/// The file text for `values` (keys and strings must be valid UTF-8).
std::string SerializePrefs(const PrefsValues& values);

/// Reads file text back. On any fault (bad JSON, unknown version, wrong type, out-of-range
/// number, a key under two types) returns nothing and says where in `error` (a JSON pointer).
std::optional<PrefsValues> ParsePrefs(std::string_view text, std::string* error);

}  // namespace hg
