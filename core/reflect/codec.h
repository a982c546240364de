/*
 * Maps C++ types to scene data at compile time. Codec<T> gives a field type its TypeName, Read and
 * Write; codecs that depend on registered types or scene lookups pass a type_index or an asset
 * kind to the codec_detail functions. Read reports faults through its ReadContext and returns
 * false, while Write has no context and cannot report one. ArgTraits is the counterpart for
 * operations: it names the ArgType that a parameter needs and takes the value back out of an
 * OpArg.
 */
#pragma once
// How each field type is read from scene data (and written back for defaults and dumps).
// Supported: int, float, bool, uint8_t, std::string, Vec2, Vec3, Quat, Rgba, registered enums,
// object and component handles, asset pointers, SceneEvent, std::vector of any of these, and
// registered plain records.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/vec.h"
#include "core/reflect/asset.h"
#include "core/reflect/op_arg.h"
#include "core/reflect/read_context.h"
#include "core/scene/game_component.h"
#include "core/scene/scene_object.h"

namespace hg {

class SceneObject;
class GameComponent;
class SceneEvent;

namespace codec_detail {
// Non-template halves, so the templates stay small and need no complete scene types.
bool ReadInt(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out, const ReadContext& ctx);
bool ReadFloat(const nlohmann::json& j, float& out, const ReadContext& ctx);
bool ReadFloats(const nlohmann::json& j, float* out, int min_count, int max_count,
                const ReadContext& ctx);
bool ReadEnum(const nlohmann::json& j, std::type_index type, int& out, const ReadContext& ctx);
nlohmann::json WriteEnum(std::type_index type, int value);
std::string EnumTypeName(std::type_index type);
bool ReadObject(const nlohmann::json& j, Ref<SceneObject>& out, const ReadContext& ctx);
bool ReadComponent(const nlohmann::json& j, std::type_index type, GameComponent*& out,
                   const ReadContext& ctx);
std::string ComponentTypeName(std::type_index type);
bool ReadAsset(const nlohmann::json& j, std::string_view kind, const Asset*& out,
               const ReadContext& ctx);
// The void pointers here and in WriteRecord must point to an object of exactly the type that
// `type` names, since nothing else can check it.
bool ReadRecord(const nlohmann::json& j, std::type_index type, void* out, const ReadContext& ctx);
std::string RecordTypeName(std::type_index type);
nlohmann::json WriteRecord(std::type_index type, const void* value);
bool ReadEvent(const nlohmann::json& j, SceneEvent& out, const ReadContext& ctx);
}  // namespace codec_detail

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

/// Primary template: plain records registered with TypeRegistry::Record, and enums.
template <class T, class Enable = void>
struct Codec {
  // A type without a specialisation of its own lands here and compiles. If it is neither an enum
  // nor a registered record, as with a plain double, this shows only at run time, when Read fails.
  static std::string TypeName() {
    if constexpr (std::is_enum_v<T>) {
      return codec_detail::EnumTypeName(typeid(T));
    } else {
      return codec_detail::RecordTypeName(typeid(T));
    }
  }
  static bool Read(const nlohmann::json& j, T& out, const ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      int v = 0;
      // Read into an int first, so out changes only after the value was found in the enumeration.
      if (!codec_detail::ReadEnum(j, typeid(T), v, ctx)) return false;
      out = static_cast<T>(v);
      return true;
    } else {
      return codec_detail::ReadRecord(j, typeid(T), &out, ctx);
    }
  }
  static nlohmann::json Write(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      return codec_detail::WriteEnum(typeid(T), static_cast<int>(v));
    } else {
      return codec_detail::WriteRecord(typeid(T), &v);
    }
  }
};

// The integer types other than bool share one reader and differ only in their limits. For uint8_t
// these are 0 and 255, so 255 is read while 256 and -1 are faults.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string TypeName() { return std::is_same_v<T, uint8_t> ? "byte" : "int"; }
  static bool Read(const nlohmann::json& j, T& out, const ReadContext& ctx) {
    int64_t v = 0;
    const int64_t lo =
        std::is_signed_v<T> ? static_cast<int64_t>(std::numeric_limits<T>::min()) : 0;
    // ReadInt works in int64_t, which cannot hold the maximum of uint64_t, so 8-byte types take
    // the int64_t maximum as their upper limit.
    const int64_t hi = sizeof(T) >= 8 ? std::numeric_limits<int64_t>::max()
                                      : static_cast<int64_t>(std::numeric_limits<T>::max());
    if (!codec_detail::ReadInt(j, lo, hi, v, ctx)) return false;
    out = static_cast<T>(v);
    return true;
  }
  static nlohmann::json Write(const T& v) { return v; }
};

template <>
struct Codec<bool> {
  static std::string TypeName() { return "bool"; }
  static bool Read(const nlohmann::json& j, bool& out, const ReadContext& ctx) {
    // Only JSON true and false are taken; the numbers 0 and 1 are faults.
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json Write(const bool& v) { return v; }
};

template <>
struct Codec<float> {
  static std::string TypeName() { return "float"; }
  static bool Read(const nlohmann::json& j, float& out, const ReadContext& ctx) {
    return codec_detail::ReadFloat(j, out, ctx);
  }
  // JSON numbers are held as double, so 0.1f is written with its exact float value, close to
  // 0.1000000015.
  static nlohmann::json Write(const float& v) { return v; }
};

template <>
struct Codec<std::string> {
  static std::string TypeName() { return "string"; }
  static bool Read(const nlohmann::json& j, std::string& out, const ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct Codec<Vec2> {
  static std::string TypeName() { return "Vec2"; }
  static bool Read(const nlohmann::json& j, Vec2& out, const ReadContext& ctx) {
    float f[2];
    // The local array keeps out whole when the second element is bad.
    if (!codec_detail::ReadFloats(j, f, 2, 2, ctx)) return false;
    out = {f[0], f[1]};
    return true;
  }
  // The braces build a JSON array in the order that Read expects.
  static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct Codec<Vec3> {
  static std::string TypeName() { return "Vec3"; }
  static bool Read(const nlohmann::json& j, Vec3& out, const ReadContext& ctx) {
    float f[3];
    if (!codec_detail::ReadFloats(j, f, 3, 3, ctx)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

/// Quaternions as [x, y, z, w], or Euler degrees as {"euler": [x, y, z]}.
template <>
struct Codec<Quat> {
  static std::string TypeName() { return "Quat"; }
  static bool Read(const nlohmann::json& j, Quat& out, const ReadContext& ctx);
  // The array form is written even if the value was read from Euler angles.
  static nlohmann::json Write(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
};

/// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Rgba> {
  static std::string TypeName() { return "Rgba"; }
  static bool Read(const nlohmann::json& j, Rgba& out, const ReadContext& ctx);
  // Alpha is included even when it is 1, which gives the four-element form of the array.
  static nlohmann::json Write(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }
};

/// Object handles by path; component handles by the path of their object, the kind coming
/// from the field type (or {"object": path, "component": kind} for a derived kind).
template <class T>
struct Codec<Ref<T>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return "SceneObject";
    } else {
      return codec_detail::ComponentTypeName(typeid(T));
    }
  }
  // An object is resolved straight into the handle. A component comes back as GameComponent*,
  // because ReadComponent knows T only by its type_index.
  static bool Read(const nlohmann::json& j, Ref<T>& out, const ReadContext& ctx) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return codec_detail::ReadObject(j, out, ctx);
    } else {
      GameComponent* c = nullptr;
      if (!codec_detail::ReadComponent(j, typeid(T), c, ctx)) return false;
      // null in the data leaves c null and so clears the handle.
      out = Ref<T>(c == nullptr ? nullptr : dynamic_cast<T*>(c));
      return true;
    }
  }
  // Handles are written as null, which Read takes as an empty handle.
  static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

/// Assets by name: `const SoundClip*` and the like.
template <class T>
struct Codec<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static std::string TypeName() { return std::string(T::kKind); }
  static bool Read(const nlohmann::json& j, const T*& out, const ReadContext& ctx) {
    const Asset* a = nullptr;
    if (!codec_detail::ReadAsset(j, T::kKind, a, ctx)) return false;
    // The static_cast relies on the resolver returning an asset whose class matches T::kKind, so
    // two unrelated asset classes must not share a kind.
    out = static_cast<const T*>(a);
    return true;
  }
  static nlohmann::json Write(const T* v) {
    return v == nullptr ? nlohmann::json(nullptr) : nlohmann::json(v->name());
  }
};

template <class T>
struct Codec<std::vector<T>> {
  // The suffix nests with the element type: a list of floats is "float[]", and a list of those is
  // "float[][]".
  static std::string TypeName() { return Codec<T>::TypeName() + "[]"; }
  static bool Read(const nlohmann::json& j, std::vector<T>& out, const ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array of " + Codec<T>::TypeName());
    // Elements start value-initialised and not from the old contents of out, so a record that
    // omits a field gets T's default for it. A list replaces the old one and is not merged with
    // it.
    std::vector<T> items(j.size());
    bool ok = true;
    // Reading before testing ok lets each bad element report its own fault.
    for (size_t i = 0; i < j.size(); ++i) ok = Codec<T>::Read(j[i], items[i], ctx.Child(i)) && ok;
    // out is replaced only when all elements were read; an empty array gives an empty vector.
    if (ok) out = std::move(items);
    return ok;
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& item : v) a.push_back(Codec<T>::Write(item));
    return a;
  }
};

template <>
struct Codec<SceneEvent> {
  static std::string TypeName() { return "SceneEvent"; }
  static bool Read(const nlohmann::json& j, SceneEvent& out, const ReadContext& ctx) {
    return codec_detail::ReadEvent(j, out, ctx);
  }
  // Wired calls are not written: the result is an empty array whatever the event holds, and
  // reading it back would clear the wiring.
  static nlohmann::json Write(const SceneEvent&) { return nlohmann::json::array(); }
};

/// How an operation's C++ argument type maps to an OpArg.
template <class A, class Enable = void>
struct ArgTraits;

// From reads the member that belongs to kType without looking at a.type, so the OpArg must have
// been filled for this parameter type, as FitArg does. A parameter type without a specialisation
// does not compile, because the primary template has no definition.
template <>
struct ArgTraits<int> {
  static constexpr ArgType kType = ArgType::Int;
  static std::string Kind() { return {}; }
  static int From(const OpArg& a) { return a.i; }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgType kType = ArgType::Float;
  static std::string Kind() { return {}; }
  static float From(const OpArg& a) { return a.f; }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgType kType = ArgType::Bool;
  static std::string Kind() { return {}; }
  static bool From(const OpArg& a) { return a.b; }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgType kType = ArgType::String;
  static std::string Kind() { return {}; }
  static std::string From(const OpArg& a) { return a.s; }
};
// A null argument reaches the operation as a null pointer, so an operation with this parameter
// must expect one.
template <>
struct ArgTraits<SceneObject*> {
  static constexpr ArgType kType = ArgType::Object;
  static std::string Kind() { return {}; }
  static SceneObject* From(const OpArg& a) { return a.object.get(); }
};
// Passes on the handle itself, for an operation that has to hold on to the object.
template <>
struct ArgTraits<Ref<SceneObject>> {
  static constexpr ArgType kType = ArgType::Object;
  static std::string Kind() { return {}; }
  static Ref<SceneObject> From(const OpArg& a) { return a.object; }
};
template <class T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<GameComponent, T>>> {
  static constexpr ArgType kType = ArgType::Component;
  static std::string Kind() { return codec_detail::ComponentTypeName(typeid(T)); }
  // A component that is not a T reaches the operation as null.
  static T* From(const OpArg& a) { return dynamic_cast<T*>(a.component.get()); }
};
template <class T>
struct ArgTraits<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static constexpr ArgType kType = ArgType::Asset;
  static std::string Kind() { return std::string(T::kKind); }
  // Unlike the field codec, this checks the class at run time: an asset that is not a T becomes
  // null.
  static const T* From(const OpArg& a) { return dynamic_cast<const T*>(a.asset); }
};

}  // namespace hg
