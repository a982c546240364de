#pragma once
// Enumeration arguments of wired operations: the one argument trait every registered enumeration
// uses, and the check that a wired or scripted value names one of its values.

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/reflect/codec.h"
#include "core/reflect/op_arg.h"

namespace hg {

struct EnumKind;

/// Argument trait of an enumeration registered with TypeRegistry::Enum:
///   `template <> struct ArgTraits<DOOR_STATE> : EnumArg<DOOR_STATE> {};`
/// Wiring gives the value's name ("OPENED") or its number (1); anything else, a number outside
/// the enumeration included, is a content fault at the argument.
template <class E>
struct EnumArg {
  static_assert(std::is_enum_v<E>, "EnumArg is for enumerations");
  static constexpr ArgType kType = ArgType::Int;
  static std::string Kind() { return codec_detail::EnumTypeName(typeid(E)); }
  static E From(const OpArg& a) { return static_cast<E>(a.i); }
};

/// Reads a value of `e` given as its name or its number into `out`. Returns the fault message
/// ("7 is not a value of OPEN_DIRECTION"), empty when the value fits.
std::string ReadEnumValue(const EnumKind& e, const nlohmann::json& j, int& out);

/// The same for a word of an input script: a whole number is read as a number, any other word
/// as a value name.
std::string ParseEnumValue(const EnumKind& e, std::string_view text, int& out);

}  // namespace hg
