/*
 * Turns JSON values from scene data into typed values and back, doing the work that the codec
 * templates hand over. The readers return true after storing their result, or report a fault
 * through ctx.Fail and return what that call gives. Enumerations, records and component kinds are
 * looked up in the global TypeRegistry by type, so they must be registered before they are read;
 * paths and asset names go through ctx.resolver, which may be null. Event wiring takes the longest
 * path: ReadEvent reads each call with ReadWiredCall, which chooses an operation by trying FitArg
 * on its overloads.
 */
#include "core/reflect/codec.h"

#include <cmath>
#include <string>

#include "core/events/scene_event.h"
#include "core/reflect/enum_arg.h"
#include "core/reflect/object_ops.h"
#include "core/reflect/type_registry.h"
#include "core/scene/game_component.h"

namespace hg {

using nlohmann::json;

// An object with "euler" is converted from three angles; anything else must be an array of four
// numbers, passed on in x, y, z, w order without normalising here. Both forms go through a local
// array, so out keeps its value when an element is bad.
bool Codec<Quat>::Read(const json& j, Quat& out, const ReadContext& ctx) {
  if (j.is_object() && j.contains("euler")) {
    float e[3];
    if (!codec_detail::ReadFloats(j["euler"], e, 3, 3, ctx.Child("euler"))) return false;
    out = Quat::Euler({e[0], e[1], e[2]});
    return true;
  }
  float f[4];
  if (!codec_detail::ReadFloats(j, f, 4, 4, ctx)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace {
// Reads the two hex digits at `at` and `at + 1`, upper or lower case, into 0..1. The caller must
// have checked the length, since s is indexed without a test. "80" gives 8 * 16 + 0 = 128, so out
// is 128 / 255, about 0.502; a character that is no hex digit returns false with out untouched.
bool HexByte(const std::string& s, size_t at, float& out) {
  int v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = s[i];
    v *= 16;
    if (c >= '0' && c <= '9') {
      v += c - '0';
    } else if (c >= 'a' && c <= 'f') {
      v += c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      v += c - 'A' + 10;
    } else {
      return false;
    }
  }
  out = static_cast<float>(v) / 255.0f;
  return true;
}
}  // namespace

bool Codec<Rgba>::Read(const json& j, Rgba& out, const ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    Rgba c;
    // The length test comes first, so the && chain stops before an index past the end. "#ff8000"
    // gives r = 1, g = 0.502 and b = 0; with seven characters no alpha is read and c.a keeps the
    // value of a default Rgba.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' && HexByte(s, 1, c.r) &&
                    HexByte(s, 3, c.g) && HexByte(s, 5, c.b) &&
                    (s.size() == 7 || HexByte(s, 7, c.a));
    if (!ok) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    out = c;
    return true;
  }
  // Alpha is preset to 1, so an array of three numbers, which leaves f[3] alone, gives an opaque
  // colour.
  float f[4] = {0, 0, 0, 1};
  if (!codec_detail::ReadFloats(j, f, 3, 4, ctx)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace codec_detail {

// lo and hi are the inclusive limits of the field's type, and out is set only after the value has
// passed them. Booleans and strings are refused, not converted.
bool ReadInt(const json& j, int64_t lo, int64_t hi, int64_t& out, const ReadContext& ctx) {
  int64_t v = 0;
  if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return ctx.Fail("integer out of range");
    v = static_cast<int64_t>(u);
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    // Whole floats count as integers: 3.0 equals its floor and goes on to become 3, while 3.5 has
    // floor 3.0 and fails.
    if (std::floor(d) != d) return ctx.Fail("expected an integer, got " + j.dump());
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
      return ctx.Fail("integer out of range");
    v = static_cast<int64_t>(d);
  } else {
    return ctx.Fail("expected an integer");
  }
  if (v < lo || v > hi)
    return ctx.Fail("integer out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  out = v;
  return true;
}

bool ReadFloat(const json& j, float& out, const ReadContext& ctx) {
  // is_number() covers integers too, so 2 is a valid value for a float field.
  if (!j.is_number()) return ctx.Fail("expected a number");
  out = j.get<float>();
  return true;
}

// out must have room for max_count floats. Elements are written as they are checked, so a bad one
// at index 2 leaves out[0] and out[1] already changed; callers therefore pass a local array and
// copy it on success. Elements past the given size are not touched, which lets a caller preset the
// optional ones.
bool ReadFloats(const json& j, float* out, int min_count, int max_count, const ReadContext& ctx) {
  const auto size = static_cast<int>(j.is_array() ? j.size() : 0);
  if (!j.is_array() || size < min_count || size > max_count) {
    return ctx.Fail(min_count == max_count
                        ? "expected an array of " + std::to_string(min_count) + " numbers"
                        : "expected an array of " + std::to_string(min_count) + " to " +
                              std::to_string(max_count) + " numbers");
  }
  for (int i = 0; i < size; ++i) {
    if (!j[static_cast<size_t>(i)].is_number())
      return ctx.Child(static_cast<size_t>(i)).Fail("expected a number");
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

// The enumeration is known here only by its type_index, so the value is handed back as an int and
// the calling template casts it.
bool ReadEnum(const json& j, std::type_index type, int& out, const ReadContext& ctx) {
  const EnumKind* e = TypeRegistry::Global().FindEnum(type);
  if (e == nullptr) return ctx.Fail("enumeration is not registered");
  const std::string fault = ReadEnumValue(*e, j, out);
  // ReadEnumValue returns an empty string on success, so Fail is called only when there is a fault
  // to report.
  return fault.empty() || ctx.Fail(fault);
}

// Without a registration the plain number is written, as there is no context here to report a
// fault to.
json WriteEnum(std::type_index type, int value) {
  const EnumKind* e = TypeRegistry::Global().FindEnum(type);
  return e == nullptr ? json(value) : json(e->NameOf(value));
}

std::string EnumTypeName(std::type_index type) {
  const EnumKind* e = TypeRegistry::Global().FindEnum(type);
  return e == nullptr ? std::string("enum") : e->name;
}

// null is a valid value that clears the handle, so it is handled before a resolver is needed. A
// path that finds nothing is a fault, and out keeps its previous handle.
bool ReadObject(const json& j, Ref<SceneObject>& out, const ReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected an object path");
  if (ctx.resolver == nullptr) return ctx.Fail("object references cannot be resolved here");
  SceneObject* o = ctx.resolver->ResolveObject(j.get<std::string>());
  if (o == nullptr) return ctx.Fail("no object at path '" + j.get<std::string>() + "'");
  out = Ref<SceneObject>(o);
  return true;
}

// Finds the object by path, then the component on it by kind name. The name starts as the kind of
// the field type and is replaced when the data gives "component"; the component found is then
// checked against the field type again.
bool ReadComponent(const json& j, std::type_index type, GameComponent*& out,
                   const ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  std::string path;
  std::string kind_name = ComponentTypeName(type);
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
    path = j["object"].get<std::string>();
    if (j.contains("component")) {
      if (!j["component"].is_string())
        return ctx.Child("component").Fail("expected a component kind");
      kind_name = j["component"].get<std::string>();
    }
  } else {
    return ctx.Fail("expected the path of an object with a " + kind_name);
  }
  if (ctx.resolver == nullptr) return ctx.Fail("component references cannot be resolved here");
  SceneObject* o = ctx.resolver->ResolveObject(path);
  if (o == nullptr) return ctx.Fail("no object at path '" + path + "'");
  GameComponent* c = o->FindByKind(kind_name);
  const ComponentKind* wanted = TypeRegistry::Global().FindKind(type);
  // A kind named in the data may be unrelated to the field type, so the component's kind must also
  // be `wanted` or derive from it. If the field type is not registered, wanted is null and the
  // lookup by name alone decides.
  if (c == nullptr || (wanted != nullptr && (c->kind() == nullptr || !c->kind()->IsA(*wanted)))) {
    return ctx.Fail("object '" + path + "' has no " + kind_name + " component");
  }
  out = c;
  return true;
}

std::string ComponentTypeName(std::type_index type) {
  const ComponentKind* k = TypeRegistry::Global().FindKind(type);
  return k == nullptr ? std::string("component") : k->name;
}

// The asset is not owned: out only points at it, and null in the data clears the pointer.
bool ReadAsset(const json& j, std::string_view kind, const Asset*& out, const ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected the name of a " + std::string(kind));
  if (ctx.resolver == nullptr) return ctx.Fail("asset references cannot be resolved here");
  const Asset* a = ctx.resolver->ResolveAsset(j.get<std::string>(), kind);
  if (a == nullptr)
    return ctx.Fail("no " + std::string(kind) + " asset named '" + j.get<std::string>() + "'");
  out = a;
  return true;
}

// Keys absent from the JSON leave their fields as they were, so a partial object overrides only
// what it names. A fault does not stop the loop, so out may be partly updated when false is
// returned.
bool ReadRecord(const json& j, std::type_index type, void* out, const ReadContext& ctx) {
  const RecordKind* r = TypeRegistry::Global().FindRecord(type);
  if (r == nullptr) return ctx.Fail("record type is not registered");
  if (!j.is_object()) return ctx.Fail("expected an object with the fields of " + r->name);
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    const FieldInfo* f = r->FindField(key);
    if (f == nullptr) {
      ok = ctx.Child(key).Fail("unknown field '" + key + "' of " + r->name +
                               DidYouMean(key, r->FieldNames()));
      continue;
    }
    // The read stands left of && so that it runs even after an earlier fault; with ok first, one
    // bad field would hide the faults of later ones.
    ok = f->read(out, value, ctx.Child(key)) && ok;
  }
  return ok;
}

std::string RecordTypeName(std::type_index type) {
  const RecordKind* r = TypeRegistry::Global().FindRecord(type);
  return r == nullptr ? std::string("record") : r->name;
}

// Each field's write gets the address of the whole record, as its read does. An unregistered type
// gives an empty object.
json WriteRecord(std::type_index type, const void* value) {
  const RecordKind* r = TypeRegistry::Global().FindRecord(type);
  json out = json::object();
  if (r == nullptr) return out;
  for (const FieldInfo& f : r->fields) out[f.name] = f.write(value);
  return out;
}

namespace {

// Names the argument's type for fault messages. Numbers are split into int and float here because
// type_name() calls both "number".
std::string JsonTypeName(const json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) return "int";
  if (j.is_number_float()) return "float";
  if (j.is_boolean()) return "bool";
  if (j.is_string()) return "string";
  if (j.is_null()) return "null";
  return j.type_name();
}

// An enumeration argument that does not fit sets `why`, so the fault names the values.
bool FitEnumArg(const json& j, std::type_index type, OpArg& out, std::string& why) {
  // The value goes into out.i, from which EnumArg::From casts it back to the enumeration.
  const EnumKind* e = TypeRegistry::Global().FindEnum(type);
  if (e == nullptr) {
    why = "the argument's enumeration is not registered";
    return false;
  }
  why = ReadEnumValue(*e, j, out.i);
  return why.empty();
}

// Takes JSON integers only, so 3.0 does not fit here, unlike in ReadInt. out is set only when the
// value lies in the 32-bit range.
bool FitInt(const json& j, int& out) {
  // Unsigned values are tested first because is_number_integer() is true for them as well, and a
  // huge one read as int64_t could wrap into the accepted range.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
  } else {
    return false;
  }
  out = j.get<int>();
  return true;
}

// Converts a constant argument to what `op` takes; false when it does not fit.
bool FitArg(const json& j, const OpInfo& op, OpArg& out, const ReadContext& ctx, std::string& why) {
  // The caller passes the same out for one overload after another, so a failed attempt must not
  // leave its values behind.
  out = OpArg{};
  out.type = op.arg;
  const std::string want_kind = op.ArgKind();
  switch (op.arg) {
    // An operation without a parameter does not fit once an argument is given; ReadWiredCall
    // matches the case without an argument itself.
    case ArgType::None:
      return false;
    case ArgType::Int:
      // Enumerations travel as ArgType::Int and are told apart by arg_enum, where typeid(void)
      // marks a plain int.
      if (op.arg_enum != typeid(void)) return FitEnumArg(j, op.arg_enum, out, why);
      return FitInt(j, out.i);
    case ArgType::Float:
      if (!j.is_number()) return false;
      out.f = j.get<float>();
      return true;
    case ArgType::Bool:
      if (!j.is_boolean()) return false;
      out.b = j.get<bool>();
      return true;
    case ArgType::String:
      if (!j.is_string()) return false;
      out.s = j.get<std::string>();
      return true;
    case ArgType::Object: {
      // The path may stand alone or inside {"object": path}. A null path fits and leaves the
      // handle as the reset above made it.
      const json& path = j.is_object() && j.contains("object") ? j["object"] : j;
      if (path.is_null()) return true;
      // why stays as it was here, so a value of the wrong type can end in the caller's general
      // mismatch message. A path that finds nothing sets why, since there the type was right and
      // the name was not.
      if (!path.is_string() || ctx.resolver == nullptr) return false;
      SceneObject* o = ctx.resolver->ResolveObject(path.get<std::string>());
      if (o == nullptr) {
        why = "no object at path '" + path.get<std::string>() + "'";
        return false;
      }
      out.object = Ref<SceneObject>(o);
      return true;
    }
    case ArgType::Component: {
      const json& path = j.is_object() && j.contains("object") ? j["object"] : j;
      if (path.is_null()) return true;
      if (!path.is_string() || ctx.resolver == nullptr) return false;
      SceneObject* o = ctx.resolver->ResolveObject(path.get<std::string>());
      // A missing object and an object without the component both leave c null and share one
      // message.
      GameComponent* c = o == nullptr ? nullptr : o->FindByKind(want_kind);
      if (c == nullptr) {
        why = "no " + std::string(want_kind) + " at path '" + path.get<std::string>() + "'";
        return false;
      }
      out.component = Ref<GameComponent>(c);
      return true;
    }
    case ArgType::Asset: {
      const json& name = j.is_object() && j.contains("asset") ? j["asset"] : j;
      if (name.is_null()) return true;
      if (!name.is_string() || ctx.resolver == nullptr) return false;
      out.asset = ctx.resolver->ResolveAsset(name.get<std::string>(), want_kind);
      if (out.asset == nullptr) {
        why = "no " + std::string(want_kind) + " asset named '" + name.get<std::string>() + "'";
        return false;
      }
      return true;
    }
  }
  // Reached only if op.arg holds a value outside the cases above.
  return false;
}

// Formats one overload for a fault message: "Play" with kind "SoundClip" gives "Play(SoundClip)".
// Without a kind the name of the ArgType is used, and ArgType::None gives "Play()".
std::string Signature(std::string_view name, ArgType arg, std::string_view kind) {
  std::string s(name);
  s += "(";
  if (arg != ArgType::None) s += kind.empty() ? std::string(ArgTypeName(arg)) : std::string(kind);
  return s + ")";
}

// Checks the keys, resolves the target, then looks for an object operation when no component is
// named, or for an operation of that component. out is filled on the way, so after a false return
// it may hold a target without an operation and must be dropped, as ReadEvent does.
bool ReadWiredCall(const json& j, WiredCall& out, const ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a wired call {target, component, call, arg}");
  // Unknown keys are refused up front, so a misspelt "arg" is a fault and not a call without an
  // argument.
  for (const auto& [key, value] : j.items()) {
    if (key != "target" && key != "component" && key != "call" && key != "arg") {
      return ctx.Child(key).Fail("unknown key '" + key + "' in a wired call");
    }
  }
  if (!j.contains("target") || !j["target"].is_string())
    return ctx.Child("target").Fail("expected the target object's path");
  if (!j.contains("call") || !j["call"].is_string())
    return ctx.Child("call").Fail("expected the operation name");
  if (ctx.resolver == nullptr) return ctx.Fail("wired calls cannot be resolved here");
  const std::string path = j["target"].get<std::string>();
  const std::string call = j["call"].get<std::string>();
  SceneObject* target = ctx.resolver->ResolveObject(path);
  if (target == nullptr) return ctx.Child("target").Fail("no object at path '" + path + "'");
  out.target = Ref<SceneObject>(target);
  const bool has_arg = j.contains("arg");
  const json arg = has_arg ? j["arg"] : json();

  if (!j.contains("component") || j["component"].is_null()) {
    // The name is checked apart from the argument, so an unknown operation and a known one with a
    // wrong argument get different faults.
    if (!HasObjectOp(call))
      return ctx.Child("call").Fail("unknown object operation '" + call + "' (SetActive, Destroy)");
    const bool is_bool = has_arg && arg.is_boolean();
    // An argument that is not a boolean is looked up as ArgType::Int, which no object operation
    // takes: SetActive with true is found, SetActive with 1 is refused.
    const ObjectOp* op =
        FindObjectOp(call, has_arg ? (is_bool ? ArgType::Bool : ArgType::Int) : ArgType::None);
    if (op == nullptr)
      return ctx.Child(has_arg ? "arg" : "call")
          .Fail("argument does not fit object operation '" + call + "'");
    out.object_op = op;
    if (is_bool) out.arg = OpArg::Bool(arg.get<bool>());
    return true;
  }
  if (!j["component"].is_string()) return ctx.Child("component").Fail("expected a component kind");
  const std::string kind_name = j["component"].get<std::string>();
  // Looking up the kind before the component separates a misspelt kind, which gets a suggestion,
  // from a valid kind that the object lacks.
  const ComponentKind* kind = TypeRegistry::Global().FindKind(kind_name);
  if (kind == nullptr)
    return ctx.Child("component")
        .Fail("unknown component kind '" + kind_name + "'" +
              DidYouMean(kind_name, TypeRegistry::Global().KindNames()));
  GameComponent* component = target->FindByKind(kind_name);
  if (component == nullptr)
    return ctx.Child("component").Fail("object '" + path + "' has no " + kind_name + " component");
  out.component = Ref<GameComponent>(component);

  // One name can have several overloads, and the first that fits wins, in the order FindOps gives
  // them. With an int overload ahead of a float one, 3 picks the int and 3.5 goes on to the float.
  const std::vector<const OpInfo*> ops = kind->FindOps(call);
  if (ops.empty())
    return ctx.Child("call").Fail("unknown operation '" + call + "' of " + kind_name +
                                  DidYouMean(call, kind->OpNames()));
  // why holds the specific reason of a failed attempt, such as a path that finds nothing, and is
  // reported ahead of the general message built from the signatures in tried.
  std::string why;
  std::string tried;
  for (const OpInfo* op : ops) {
    if (!tried.empty()) tried += ", ";
    tried += Signature(op->name, op->arg, op->ArgKind());
    if (!has_arg && op->arg == ArgType::None) {
      out.op = op;
      return true;
    }
    if (has_arg && FitArg(arg, *op, out.arg, ctx, why)) {
      out.op = op;
      return true;
    }
  }
  if (!why.empty()) return ctx.Child("arg").Fail(why);
  if (!has_arg) return ctx.Child("call").Fail("operation needs an argument: " + tried);
  return ctx.Child("arg").Fail("argument of type " + JsonTypeName(arg) + " does not fit " + tried);
}

}  // namespace

// Reads the whole list before touching the event, so one bad call leaves the old wiring intact.
// The loop still visits the calls after it, so their faults are reported in the same pass.
bool ReadEvent(const json& j, SceneEvent& out, const ReadContext& ctx) {
  if (!j.is_null() && !j.is_array()) return ctx.Fail("expected a list of wired calls");
  // The value replaces the event's wired calls (a template's, when a scene overrides them), as
  // a list value replaces a list; null empties it.
  std::vector<WiredCall> calls;
  bool ok = true;
  for (size_t i = 0; j.is_array() && i < j.size(); ++i) {
    WiredCall call;
    if (ReadWiredCall(j[i], call, ctx.Child(i))) {
      calls.push_back(std::move(call));
    } else {
      ok = false;
    }
  }
  if (!ok) return false;
  out.RemoveAllWired();
  for (WiredCall& call : calls) out.AddWired(std::move(call));
  return true;
}

}  // namespace codec_detail
}  // namespace hg
