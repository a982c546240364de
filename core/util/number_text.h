#pragma once
// The fixed number formats of the game's texts. All are locale-independent and give the same
// text on every platform. Non-finite values read "NaN", "Infinity" and "-Infinity".

#include <cstdint>
#include <string>
#include <string_view>

namespace hg {

/// Plain decimal integer: "-12", "1000".
std::string DecimalText(int64_t value);

/// Fixed-point with no decimals: rounded to the nearest whole number, halves away from zero
/// (2.5 -> "3", -2.5 -> "-3"); no group separators; a result of zero never carries a sign.
/// Any magnitude is written out in full (1e20 -> "100000000000000000000").
std::string FixedText(double value);

/// At least `min_digits` digits, zeros in front, the sign before them: (5, 2) -> "05",
/// (-5, 2) -> "-05", (123, 2) -> "123".
std::string ZeroPaddedText(int64_t value, int min_digits);

/// The "00:00" number pattern (not minutes and seconds): rounded like FixedText, at least four
/// digits, a colon before the last two. 100 -> "01:00", 75.4 -> "00:75", 9.5 -> "00:10",
/// 12345 -> "123:45", -5 -> "-00:05"; a value that rounds to zero reads "00:00".
std::string ColonPatternText(double value);

/// General format with up to seven significant digits, trailing zeros dropped: 100/3 ->
/// "33.33333", 1000 -> "1000", 0.5 -> "0.5". Rounds halves away from zero. Exponent form when
/// the decimal exponent is below -4 or above 6: 12345678 -> "1.234568E+07", 0.00001 -> "1E-05".
/// Negative zero reads "0".
std::string GeneralText(double value);

/// `prefix` directly followed by the decimal integer, as the game joins them: ("$", 50000) ->
/// "$50000", ("$", -5) -> "$-5".
std::string PrefixedText(std::string_view prefix, int64_t value);

/// "True" or "False".
std::string_view BoolText(bool value);

}  // namespace hg
