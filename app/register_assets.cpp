/*
 * Turns the JSON entries of content assets into sound clips, animation clips, animator state
 * machines, sprites and fonts, and enters their factories in the global table. A factory wraps its
 * entry in Fields, which rejects unknown keys, then passes a small reader for each key; list
 * readers nest the same way down to single keys and conditions. Faults go to the ReadContext of
 * the offending value and come back as false, and the factory gathers them before deciding. The
 * result is a finished asset or null, so a half-read one never leaves here.
 */
#include "app/register_assets.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/asset_factories.h"
#include "core/reflect/codec.h"
#include "core/reflect/read_context.h"

// Like RegisterAllKinds, a kind takes part when its folder was built.
#if defined(HG_HAVE_AUDIO)
#include "core/audio/sound_clip.h"
#endif
#if defined(HG_HAVE_ANIM)
#include "core/anim/anim_state_machine.h"
#include "core/anim/animation_clip.h"
#endif
#if defined(HG_HAVE_RENDER)
#include "core/render/render_assets.h"
#endif
#if defined(HG_HAVE_UI)
#include "core/ui/font.h"
#include "core/ui/sprite.h"
#endif

namespace hg {
namespace {

using nlohmann::json;

// One JSON object of asset data with the keys its kind knows; any other key is a fault that
// lists the known ones, since a misspelt key would otherwise be silently ignored.
class Fields {
 public:
  // Checks the keys up front, but reading may go on after a failure: the owner must start its own
  // result from ok(), or an unknown key would be reported and the asset still made. Only
  // references to `j` and `ctx` are kept, so both must outlive this object.
  Fields(const json& j, const ReadContext& ctx, std::string_view what,
         std::initializer_list<std::string_view> keys)
      : j_(j), ctx_(ctx) {
    if (!j.is_object()) {
      ok_ = ctx.Fail("expected an object with the keys of " + std::string(what));
      return;
    }
    std::string known;
    // Joins the keys for the message: "length" and "file" become "length, file".
    for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
    // The loop runs on after a fault, so two misspelt keys give two reports in one pass.
    for (const auto& [key, value] : j.items()) {
      bool found = false;
      for (std::string_view k : keys) found = found || key == k;
      if (!found) {
        ok_ = ctx.Child(key).Fail("unknown key '" + key + "' of " + std::string(what) +
                                  " (known: " + known + ")");
      }
    }
  }
  /// False when the value is not an object or has an unknown key (already reported).
  bool ok() const { return ok_; }
  // Null means the key is absent or the value is no object. A key present with JSON null gives a
  // non-null pointer, so it counts as given and goes to its reader. The pointer refers into the
  // caller's JSON.
  const json* Find(std::string_view key) const {
    if (!j_.is_object()) return nullptr;
    const auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  ReadContext At(std::string_view key) const { return ctx_.Child(key); }
  const ReadContext& ctx() const { return ctx_; }

  /// Reads `key` with `read` when present; a missing key leaves `out` at its default.
  template <class T, class Read>
  bool Optional(std::string_view key, T& out, Read read) const {
    // Absence is success and `read` is not called, so the default set by the asset's type
    // survives. A present but bad value still fails.
    const json* v = Find(key);
    return v == nullptr || read(*v, out, At(key));
  }
  /// Reads `key` with `read`; a missing key is a fault saying what was expected.
  template <class T, class Read>
  bool Required(std::string_view key, std::string_view expected, T& out, Read read) const {
    // The fault is placed at the missing key's own path, not at the enclosing object, so the
    // message points to where the value belongs.
    const json* v = Find(key);
    if (v == nullptr) return At(key).Fail("missing; expected " + std::string(expected));
    return read(*v, out, At(key));
  }

 private:
  const json& j_;
  const ReadContext& ctx_;
  bool ok_ = true;
};

// Helpers below serve several kinds; a build without some folders leaves some unused.

// Numbers are checked as doubles before narrowing, so 1e39 is refused instead of becoming inf.
[[maybe_unused]] bool ReadFinite(const json& j, float& out, const ReadContext& at) {
  // `out` is written only after both checks pass, so a refused value leaves the default in place.
  // JSON integers pass too, as is_number covers them.
  if (!j.is_number()) return at.Fail("expected a number");
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return at.Fail("expected a finite number");
  out = static_cast<float>(d);
  return true;
}

/// Seconds, pixels and other sizes.
[[maybe_unused]] bool ReadLength(const json& j, float& out, const ReadContext& at) {
  float v = 0;
  // Tested before ReadFinite, which would also refuse a non-number, so that the message mentions
  // the lower bound.
  if (!j.is_number()) return at.Fail("expected a number >= 0");
  if (!ReadFinite(j, v, at)) return false;
  if (v < 0) return at.Fail("must be >= 0, got " + j.dump());
  out = v;
  return true;
}

[[maybe_unused]] bool ReadBool(const json& j, bool& out, const ReadContext& at) {
  return Codec<bool>::Read(j, out, at);
}

[[maybe_unused]] bool ReadString(const json& j, std::string& out, const ReadContext& at) {
  return Codec<std::string>::Read(j, out, at);
}

// Stricter than ReadString: an empty string is refused here. Use it where the text identifies
// something, such as a state or parameter.
[[maybe_unused]] bool ReadName(const json& j, std::string& out, const ReadContext& at) {
  if (!j.is_string() || j.get<std::string>().empty()) return at.Fail("expected a name");
  out = j.get<std::string>();
  return true;
}

[[maybe_unused]] bool ReadInt(const json& j, int& out, const ReadContext& at) {
  return Codec<int>::Read(j, out, at);
}

// Exactly `count` finite numbers.
[[maybe_unused]] bool ReadNumbers(const json& j, size_t count, float* out, const ReadContext& at) {
  // The length must match exactly; this is also what keeps the writes within `out`, which must
  // have room for `count` floats.
  if (!j.is_array() || j.size() != count) {
    return at.Fail("expected an array of " + std::to_string(count) + " numbers");
  }
  bool ok = true;
  // The read stands before `&& ok` so that it runs even after a failure and each bad element is
  // reported. Elements read before or after a bad one are already in `out`, so callers must
  // discard the array on false.
  for (size_t i = 0; i < count; ++i) ok = ReadFinite(j[i], out[i], at.Child(i)) && ok;
  return ok;
}

// Items are read into a local vector that replaces `out` only when all of them succeed; existing
// contents are replaced, not appended to. An empty array is valid and gives an empty list. T needs
// a default constructor, whose values stand for the optional keys an item leaves out.
template <class T, class ReadItem>
bool ReadList(const json& j, std::vector<T>& out, const ReadContext& at, std::string_view what,
              ReadItem read_item) {
  if (!j.is_array()) return at.Fail("expected an array of " + std::string(what));
  std::vector<T> items(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) ok = read_item(j[i], items[i], at.Child(i)) && ok;
  if (ok) out = std::move(items);
  return ok;
}

/// A reader of a list whose items `read_item` reads, for Fields::Optional.
template <class ReadItem>
auto ListOf(std::string_view what, ReadItem read_item) {
  // `what` is captured as a view, so the text must outlive the reader; the callers pass string
  // literals. The generic `out` lets one reader fit a vector of whatever item type the field has.
  return [what, read_item](const json& j, auto& out, const ReadContext& at) {
    return ReadList(j, out, at, what, read_item);
  };
}

constexpr std::string_view kFileExample = "a file path relative to content/assets/";

// A file as the headers write it, relative to content/assets/; kept as written (the front end
// joins it to its asset folder). The content folder's own check refuses paths that leave it.
[[maybe_unused]] bool ReadFile(const AssetSource& source, const json& j, std::string& out,
                               const ReadContext& at, bool allow_empty) {
  if (!j.is_string()) {
    return at.Fail("expected " + std::string(kFileExample) + " (\"sounds/door.wav\")");
  }
  const std::string rel = j.get<std::string>();
  if (rel.empty()) {
    if (!allow_empty) return at.Fail("expected " + std::string(kFileExample) + ", not \"\"");
    out.clear();
    return true;
  }
  // The check needs the path from the content folder, while the asset keeps the shorter one:
  // "sounds/door.wav" is checked as "assets/sounds/door.wav" and stored as "sounds/door.wav".
  // Storing the prefixed form would double the folder when the front end joins it.
  if (!source.File(json("assets/" + rel), at)) return false;
  out = rel;
  return true;
}

// Binds the source and the empty-path rule so that ReadFile fits the three-argument shape Fields
// expects. The source is held by reference, so the reader must be used while the factory call is
// running.
[[maybe_unused]] auto FileReader(const AssetSource& source, bool allow_empty) {
  return [&source, allow_empty](const json& j, std::string& out, const ReadContext& at) {
    return ReadFile(source, j, out, at, allow_empty);
  };
}

#if defined(HG_HAVE_AUDIO)
// Shows the pattern of the factories below: start from f.ok(), read each key with the call on the
// left of `&&`, and return null if anything failed. Swapping the operands would stop at the first
// fault and hide the rest.
std::unique_ptr<Asset> MakeSoundClip(const AssetSource& s) {
  const Fields f(s.fields, s.ctx, SoundClip::kKind, {"length", "file"});
  auto clip = std::make_unique<SoundClip>(s.name);
  bool ok = f.ok();
  ok = f.Required("length", "seconds (a number >= 0)", clip->length, ReadLength) && ok;
  // An empty path is accepted here, unlike for sprites and fonts: a clip may have a length and no
  // sound file.
  ok = f.Optional("file", clip->file, FileReader(s, true)) && ok;
  // The explicit move is needed because a conditional expression, unlike a plain `return clip`,
  // does not move a local by itself.
  return ok ? std::move(clip) : nullptr;
}
#endif

#if defined(HG_HAVE_ANIM)
// One flat array holds time and position: [0.5, 1, 2, 3] is the key at 0.5 with position (1, 2,
// 3).
bool ReadPositionKey(const json& j, PositionKey& out, const ReadContext& at) {
  float v[4];
  if (!ReadNumbers(j, 4, v, at)) return false;
  out = {v[0], {v[1], v[2], v[3]}};
  return true;
}

bool ReadRotationKey(const json& j, RotationKey& out, const ReadContext& at) {
  float v[5];
  if (!ReadNumbers(j, 5, v, at)) return false;
  const Quat q{v[1], v[2], v[3], v[4]};
  // A zero quaternion has no direction to normalize. Other lengths are accepted and scaled to one,
  // so [0, 0, 0, 0, 2] is stored as time 0 with rotation (0, 0, 0, 1).
  if (IsZero(q)) return at.Fail("a rotation key's quaternion must not be all zeros");
  out = {v[0], Normalized(q)};
  return true;
}

// Converts the angles to a quaternion at load, so the track holds one kind of rotation key
// whichever form the data used.
bool ReadEulerKey(const json& j, RotationKey& out, const ReadContext& at) {
  float v[4];
  if (!ReadNumbers(j, 4, v, at)) return false;
  out = {v[0], Quat::Euler({v[1], v[2], v[3]})};
  return true;
}

bool ReadTrack(const json& j, AnimationTrack& out, const ReadContext& at) {
  const Fields f(j, at, "an animation track", {"path", "position", "rotation", "euler"});
  bool ok = f.ok();
  ok = f.Optional("path", out.path, ReadString) && ok;
  ok = f.Optional("position", out.position, ListOf("[t, x, y, z] keys", ReadPositionKey)) && ok;
  // Both keys fill out.rotation, so the second read would replace the first. The test is for
  // presence, so an empty "rotation" list beside "euler" is a fault too.
  if (f.Find("rotation") != nullptr && f.Find("euler") != nullptr) {
    return at.Child("euler").Fail("a track gives \"rotation\" or \"euler\", not both");
  }
  ok = f.Optional("rotation", out.rotation, ListOf("[t, x, y, z, w] keys", ReadRotationKey)) && ok;
  ok = f.Optional("euler", out.rotation, ListOf("[t, x, y, z] keys", ReadEulerKey)) && ok;
  return ok;
}

std::unique_ptr<Asset> MakeAnimationClip(const AssetSource& s) {
  const Fields f(s.fields, s.ctx, AnimationClip::kKind, {"length", "loop", "tracks"});
  auto clip = std::make_unique<AnimationClip>(s.name);
  bool ok = f.ok();
  ok = f.Required("length", "seconds (a number >= 0)", clip->length, ReadLength) && ok;
  ok = f.Optional("loop", clip->loop, ReadBool) && ok;
  ok = f.Optional("tracks", clip->tracks, ListOf("tracks", ReadTrack)) && ok;
  if (!ok) return nullptr;
  std::string why;
  // Runs only once every key has been read, so the clip's own rules see complete data. Its reason
  // is reported at the asset as a whole, since no single key is known to be at fault.
  if (!clip->Validate(&why)) {
    s.ctx.Fail(why);
    return nullptr;
  }
  return clip;
}

bool ReadParameter(const json& j, AnimatorParameter& out, const ReadContext& at) {
  const Fields f(j, at, "an animator parameter", {"name", "default"});
  bool ok = f.ok();
  ok = f.Required("name", "the parameter's name", out.name, ReadName) && ok;
  ok = f.Optional("default", out.defaultValue, ReadInt) && ok;
  return ok;
}

bool ReadState(const json& j, AnimatorStateDef& out, const ReadContext& at) {
  const Fields f(j, at, "an animator state", {"name", "clip", "speed"});
  bool ok = f.ok();
  ok = f.Required("name", "the state's name", out.name, ReadName) && ok;
  // The state holds a plain pointer to a clip it does not own; the codec resolves the reference.
  ok = f.Optional("clip", out.clip, Codec<const AnimationClip*>::Read) && ok;
  // Read as any finite number rather than a length, so zero and negative speeds pass this reader.
  ok = f.Optional("speed", out.speed, ReadFinite) && ok;
  return ok;
}

// Matching is exact and case-sensitive. A value that is not a string matches no entry and ends in
// the same fault as an unknown word.
bool ReadMode(const json& j, AnimatorConditionMode& out, const ReadContext& at) {
  static constexpr std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
      {"Equals", AnimatorConditionMode::Equals},
      {"NotEqual", AnimatorConditionMode::NotEqual},
      {"Greater", AnimatorConditionMode::Greater},
      {"Less", AnimatorConditionMode::Less}};
  for (const auto& [name, mode] : kModes) {
    if (j.is_string() && j.get<std::string>() == name) {
      out = mode;
      return true;
    }
  }
  return at.Fail("expected \"Equals\", \"NotEqual\", \"Greater\" or \"Less\"");
}

bool ReadCondition(const json& j, AnimatorCondition& out, const ReadContext& at) {
  const Fields f(j, at, "a transition condition", {"parameter", "mode", "threshold"});
  bool ok = f.ok();
  // Only a non-empty name is asked for here; the machine's parameter list is out of reach at this
  // depth.
  ok = f.Required("parameter", "a parameter's name", out.parameter, ReadName) && ok;
  ok =
      f.Required("mode", "\"Equals\", \"NotEqual\", \"Greater\" or \"Less\"", out.mode, ReadMode) &&
      ok;
  ok = f.Required("threshold", "an integer", out.threshold, ReadInt) && ok;
  return ok;
}

bool ReadTransition(const json& j, AnimatorTransition& out, const ReadContext& at) {
  const Fields f(j, at, "an animator transition",
                 {"from", "to", "conditions", "exitTime", "duration"});
  bool ok = f.ok();
  // May be left out or empty, whereas "to" must name something.
  ok = f.Optional("from", out.from, ReadString) && ok;
  ok = f.Required("to", "a state's name", out.to, ReadName) && ok;
  ok = f.Optional("conditions", out.conditions, ListOf("conditions", ReadCondition)) && ok;
  // Negative means "no exit time" in the model; data says that by leaving the key out.
  ok = f.Optional("exitTime", out.exitTime, ReadLength) && ok;
  ok = f.Optional("duration", out.duration, ReadLength) && ok;
  return ok;
}

// The model looks names up by first match, so a second entry of the same name would be dead data.
template <class T>
bool UniqueNames(const std::vector<T>& items, std::string_view what, const ReadContext& list) {
  // Compares each entry with those before it, so the fault lands on the later duplicate: for names
  // A, B, A it is reported at index 2. The search stops at the first duplicate found.
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (items[k].name == items[i].name) {
        return list.Child(i).Child("name").Fail(std::string(what) + " '" + items[i].name +
                                                "' is defined twice");
      }
    }
  }
  return true;
}

std::unique_ptr<Asset> MakeAnimStateMachine(const AssetSource& s) {
  const Fields f(s.fields, s.ctx, AnimStateMachine::kKind,
                 {"parameters", "states", "defaultState", "transitions"});
  auto c = std::make_unique<AnimStateMachine>(s.name);
  bool ok = f.ok();
  ok = f.Optional("parameters", c->parameters, ListOf("parameters", ReadParameter)) && ok;
  ok = f.Optional("states", c->states, ListOf("states", ReadState)) && ok;
  ok = f.Optional("defaultState", c->defaultState, ReadName) && ok;
  ok = f.Optional("transitions", c->transitions, ListOf("transitions", ReadTransition)) && ok;
  // Here `ok` stands first on purpose, the reverse of the lines above: a list that failed to read
  // was left unfilled, so comparing its names would tell nothing. For the same reason as the short
  // circuit, duplicate states are looked for only when the parameters are unique.
  ok = ok && UniqueNames(c->parameters, "parameter", f.At("parameters")) &&
       UniqueNames(c->states, "state", f.At("states"));
  if (!ok) return nullptr;
  std::string why;
  if (!c->Validate(&why)) {
    s.ctx.Fail(why);
    return nullptr;
  }
  return c;
}
#endif

#if defined(HG_HAVE_UI)
bool ReadPixelRect(const json& j, Rect& out, const ReadContext& at) {
  float v[4];
  if (!ReadNumbers(j, 4, v, at)) return false;
  for (size_t i = 0; i < 4; ++i) {
    // The message quotes the number as the JSON holds it, not the narrowed float, and points at
    // the offending element. Zero is allowed.
    if (v[i] < 0) return at.Child(i).Fail("must be >= 0, got " + j[i].dump());
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadPixelSize(const json& j, Vec2& out, const ReadContext& at) {
  float v[2];
  if (!ReadNumbers(j, 2, v, at)) return false;
  for (size_t i = 0; i < 2; ++i) {
    if (v[i] < 0) return at.Child(i).Fail("must be >= 0, got " + j[i].dump());
  }
  out = {v[0], v[1]};
  return true;
}

std::unique_ptr<Asset> MakeSprite(const AssetSource& s) {
  const Fields f(s.fields, s.ctx, Sprite::kKind, {"file", "rect", "size"});
  auto sprite = std::make_unique<Sprite>(s.name, std::string());
  bool ok = f.ok();
  ok = f.Required("file", kFileExample, sprite->file, FileReader(s, false)) && ok;
  ok = f.Optional("rect", sprite->rect, ReadPixelRect) && ok;
  // Records that the key was given, so a rect of four zeros stays distinct from no rect at all.
  sprite->hasRect = f.Find("rect") != nullptr;
  ok = f.Optional("size", sprite->size, ReadPixelSize) && ok;
  return ok ? std::move(sprite) : nullptr;
}

// An empty file would read as the built-in font, so a content font always names one.
std::unique_ptr<Asset> MakeFont(const AssetSource& s) {
  const Fields f(s.fields, s.ctx, Font::kKind, {"file"});
  auto font = std::make_unique<Font>(s.name, std::string());
  bool ok = f.ok();
  ok = f.Required("file", kFileExample, font->file, FileReader(s, false)) && ok;
  return ok ? std::move(font) : nullptr;
}
#endif

}  // namespace

// Each block follows its folder's build switch, so a kind that was not built has no entry in the
// table. A new factory must be registered here under its type's kKind, the same text its Fields
// uses in fault messages.
void RegisterAssetFactories() {
  [[maybe_unused]] AssetFactories& table = AssetFactories::Global();
#if defined(HG_HAVE_AUDIO)
  table.Register(std::string(SoundClip::kKind), MakeSoundClip);
#endif
#if defined(HG_HAVE_ANIM)
  table.Register(std::string(AnimationClip::kKind), MakeAnimationClip);
  table.Register(std::string(AnimStateMachine::kKind), MakeAnimStateMachine);
#endif
#if defined(HG_HAVE_RENDER)
  RegisterRenderAssets(table);
#endif
#if defined(HG_HAVE_UI)
  table.Register(std::string(Sprite::kKind), MakeSprite);
  table.Register(std::string(Font::kKind), MakeFont);
  // A built-in is looked up by name instead of being made from an entry. The lambda returns a
  // plain pointer, so unlike the factories it hands over no ownership.
  table.RegisterBuiltin(std::string(Font::kKind),
                        [](std::string_view name) -> const Asset* { return Font::Builtin(name); });
#endif
}

}  // namespace hg
