#pragma once
// The state checks of input scripts: a component's field, a text on screen, an object's
// activity, a saved value. Each returns why the check failed, naming the actual value, or empty
// when it holds.

#include <string>
#include <string_view>

namespace hg {

class Engine;
class PrefsStore;

/// The field of the first `kind` component at `path` has `value` as scene data writes it: a
/// string field compares with the text as given, other fields with `value` read as JSON
/// (numbers within a relative 1e-5, enumerations by value name, vectors as [x, y, z]).
std::string CheckField(const Engine& engine, std::string_view path, std::string_view kind,
                       std::string_view field, std::string_view value);
/// The UI text (Text) or 3D text (Text3D) at `path` is shown (its object active, the component
/// enabled) and shows exactly `text`; markup tags such as <color=...> are not shown.
std::string CheckText(const Engine& engine, std::string_view path, std::string_view text);
/// The object at `path` is active in the hierarchy (its own flag and all its parents') or not.
std::string CheckActive(const Engine& engine, std::string_view path, bool active);
/// `key` holds `value`: an int or a float (within a relative 1e-5) read from `value`, or the
/// text itself for a string.
std::string CheckPref(const PrefsStore& prefs, std::string_view key, std::string_view value);
std::string CheckNoPref(const PrefsStore& prefs, std::string_view key);

}  // namespace hg
