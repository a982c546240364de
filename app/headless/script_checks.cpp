/*
 * Compares the state of the engine and of the save with what a script expects. Each check returns
 * an empty string when the expectation holds and otherwise the reason it does not. Field checks
 * compare values as JSON, text checks compare what is left once the markup is removed, and save
 * checks first work out the type of the stored value. Nothing is kept between calls.
 */
#include "app/headless/script_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/headless/input_script.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/ui/text_markup.h"
#include "core/util/number_text.h"

namespace hg {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

bool Near(double a, double b) {
  // The tolerance is absolute up to 1 and grows with the larger value beyond that: 1000 and
  // 1000.005 match, as 0.005 is below 0.01, but 1 and 1.001 do not.
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Equal as values: numbers within the tolerance, arrays and objects item by item.
bool SameValue(const json& actual, const json& wanted) {
  if (actual.is_number() && wanted.is_number()) {
    return Near(actual.get<double>(), wanted.get<double>());
  }
  if (actual.is_array() && wanted.is_array()) {
    if (actual.size() != wanted.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
      if (!SameValue(actual[i], wanted[i])) return false;
    }
    return true;
  }
  if (actual.is_object() && wanted.is_object()) {
    if (actual.size() != wanted.size()) return false;
    for (const auto& [key, value] : actual.items()) {
      // With equal sizes, finding each key of `actual` in `wanted` proves the key sets equal. The
      // contains test must come first, because operator[] on a const json needs the key to exist.
      if (!wanted.contains(key) || !SameValue(value, wanted[key])) return false;
    }
    return true;
  }
  return actual == wanted;
}

// The component at `path`, or the reason there is none.
const GameComponent* FindComponent(const Engine& engine, std::string_view path,
                                   std::string_view kind, std::string& why) {
  const SceneObject* o = FindObjectByPath(engine, path);
  if (o == nullptr) {
    why = "no object at '" + std::string(path) + "'";
    return nullptr;
  }
  const GameComponent* c = o->FindByKind(kind);
  if (c == nullptr) why = "'" + std::string(path) + "' has no " + std::string(kind) + " component";
  return c;
}

// The field's value as scene data writes it.
bool FieldValue(const GameComponent& c, std::string_view field, json& out) {
  const ComponentKind* owner = nullptr;
  const FieldInfo* f = c.kind() == nullptr ? nullptr : c.kind()->FindField(field, &owner);
  if (f == nullptr) return false;
  out = f->write(owner->cast(const_cast<GameComponent&>(c)));
  return true;
}

bool ParseNumber(std::string_view text, double& out) {
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Equal with the same answers for both defaults: the key holds a value of that type.
template <class Get>
bool Holds(Get get) {
  // Two defaults are needed, since a stored 1 looks just like a fallback of 1. A stored int 3
  // gives 3 and 3; a string gives 1 and 2. A missing key also gives 1 and 2, so callers test
  // HasKey first.
  return get(1) == get(2);
}

// "the int 3", "the float 0.5", "the string \"x\"": what a present key holds.
std::string HeldValue(const PrefsStore& prefs, std::string_view key) {
  if (Holds([&](int32_t d) { return prefs.GetInt(key, d); })) {
    return "the int " + DecimalText(prefs.GetInt(key));
  }
  if (Holds([&](float d) { return prefs.GetFloat(key, d); })) {
    // json widens the float to a double, so a stored 0.1 prints as 0.10000000149011612.
    return "the float " + json(prefs.GetFloat(key)).dump();
  }
  return "the string " + Quoted(prefs.GetString(key));
}

}  // namespace

std::string CheckField(const Engine& engine, std::string_view path, std::string_view kind,
                       std::string_view field, std::string_view value) {
  std::string why;
  const GameComponent* c = FindComponent(engine, path, kind, why);
  if (c == nullptr) return why;
  json actual;
  if (!FieldValue(*c, field, actual)) {
    return std::string(kind) + " has no field '" + std::string(field) + "'";
  }
  bool same = false;
  // Strings compare as written, without JSON quotes. Other values are parsed as JSON, where bad
  // text gives a discarded value instead of an exception and so counts as different.
  if (actual.is_string()) {
    same = actual.get<std::string>() == value;
  } else {
    const json wanted = json::parse(value, nullptr, false);
    same = !wanted.is_discarded() && SameValue(actual, wanted);
  }
  if (same) return {};
  return std::string(kind) + "." + std::string(field) + " is " + actual.dump();
}

std::string CheckText(const Engine& engine, std::string_view path, std::string_view text) {
  const SceneObject* o = FindObjectByPath(engine, path);
  if (o == nullptr) return "no object at '" + std::string(path) + "'";
  const GameComponent* c = o->FindByKind("Text");
  if (c == nullptr) c = o->FindByKind("Text3D");
  json raw;
  if (c == nullptr || !FieldValue(*c, "text", raw) || !raw.is_string()) {
    return "'" + std::string(path) + "' has no Text or Text3D component";
  }
  std::string shown;
  StripRichText(raw.get<std::string>(), shown);
  // Hidden and disabled come before the comparison, so the right words on an object that is not
  // showing still fail.
  if (!o->activeInTree())
    return "'" + std::string(path) + "' is hidden; its text is " + Quoted(shown);
  if (!c->enabled()) return "its " + c->kind()->name + " is disabled; its text is " + Quoted(shown);
  if (shown == text) return {};
  return "it shows " + Quoted(shown);
}

std::string CheckActive(const Engine& engine, std::string_view path, bool active) {
  const SceneObject* o = FindObjectByPath(engine, path);
  if (o == nullptr) return "no object at '" + std::string(path) + "'";
  if (o->activeInTree() == active) return {};
  // The object's own flag is on, yet it is not active in the tree, so the cause lies above it.
  if (active && o->activeFlag()) return "it is inactive: a parent of it is inactive";
  return active ? "it is inactive" : "it is active";
}

std::string CheckPref(const PrefsStore& prefs, std::string_view key, std::string_view value) {
  if (!prefs.HasKey(key)) return "the save has no key " + Quoted(key);
  double wanted = 0;
  if (Holds([&](int32_t d) { return prefs.GetInt(key, d); })) {
    int32_t n = 0;
    const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // An int key wants a whole number with nothing after it: against a stored 3, "3" passes but
    // "3.0" fails, since parsing stops at the dot. A float key takes either form, within the
    // tolerance.
    if (ec == std::errc() && p == value.data() + value.size() && n == prefs.GetInt(key)) return {};
  } else if (Holds([&](float d) { return prefs.GetFloat(key, d); })) {
    if (ParseNumber(value, wanted) && Near(prefs.GetFloat(key), wanted)) return {};
  } else if (prefs.GetString(key) == value) {
    return {};
  }
  return "it holds " + HeldValue(prefs, key);
}

std::string CheckNoPref(const PrefsStore& prefs, std::string_view key) {
  return prefs.HasKey(key) ? "it holds " + HeldValue(prefs, key) : std::string();
}

}  // namespace hg
