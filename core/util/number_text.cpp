#include "core/util/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace hg {
namespace {

// Room for any double written out in full (309 digits) or in exponent form.
using Buffer = std::array<char, 352>;

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// The digits of a whole, non-negative double: the shortest fixed form, so 1e23 reads as
// 1 and 23 zeros rather than its binary neighbour's exact digits.
std::string WholeDigits(double whole) {
  Buffer buf{};
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), whole, std::chars_format::fixed);
  return std::string(buf.data(), res.ptr);
}

std::string UnsignedDigits(uint64_t value) {
  std::array<char, 24> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), res.ptr);
}

uint64_t Magnitude(int64_t value) {
  // Unsigned negation keeps INT64_MIN well defined.
  return value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string PadFront(std::string digits, size_t min_digits) {
  if (digits.size() < min_digits) digits.insert(0, min_digits - digits.size(), '0');
  return digits;
}

struct Significand {
  std::string digits;  // no leading or trailing zeros, at most seven
  int exponent = 0;    // value = d1.d2d3... * 10^exponent
};

// Seven significant digits of |value| (> 0), halves away from zero. Forty digits of the exact
// expansion decide the rounding; std::to_chars alone would round exact halves to even.
Significand SevenDigits(double magnitude) {
  Buffer buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                 std::chars_format::scientific, 40);
  const std::string_view text(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
  const size_t e_pos = text.find('e');
  Significand out;
  std::from_chars(text.data() + e_pos + 1 + (text[e_pos + 1] == '+'), text.data() + text.size(),
                  out.exponent);
  std::string digits;
  digits += text[0];
  digits.append(text.substr(2, 6));
  if (text[8] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++out.exponent;
    } else {
      ++digits[i - 1];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  out.digits = std::move(digits);
  return out;
}

std::string ExponentForm(const Significand& s) {
  std::string out(1, s.digits[0]);
  if (s.digits.size() > 1) out += '.' + s.digits.substr(1);
  out += s.exponent < 0 ? "E-" : "E+";
  out += PadFront(UnsignedDigits(static_cast<uint64_t>(std::abs(s.exponent))), 2);
  return out;
}

std::string PlainForm(const Significand& s) {
  if (s.exponent < 0)
    return "0." + std::string(static_cast<size_t>(-s.exponent - 1), '0') + s.digits;
  const auto whole = static_cast<size_t>(s.exponent) + 1;
  if (s.digits.size() <= whole) return s.digits + std::string(whole - s.digits.size(), '0');
  return s.digits.substr(0, whole) + '.' + s.digits.substr(whole);
}

}  // namespace

std::string DecimalText(int64_t value) {
  return (value < 0 ? "-" : "") + UnsignedDigits(Magnitude(value));
}

std::string FixedText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const double whole = std::round(value);  // halves away from zero
  if (whole == 0) return "0";
  return (whole < 0 ? "-" : "") + WholeDigits(std::fabs(whole));
}

std::string ZeroPaddedText(int64_t value, int min_digits) {
  const auto width = static_cast<size_t>(std::clamp(min_digits, 1, 64));
  return (value < 0 ? "-" : "") + PadFront(UnsignedDigits(Magnitude(value)), width);
}

std::string ColonPatternText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const double whole = std::round(value);
  if (whole == 0) return "00:00";
  std::string digits = PadFront(WholeDigits(std::fabs(whole)), 4);
  digits.insert(digits.size() - 2, 1, ':');
  return (whole < 0 ? "-" : "") + digits;
}

std::string GeneralText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  const Significand s = SevenDigits(std::fabs(value));
  const bool exponent_form = s.exponent < -4 || s.exponent > 6;
  return (value < 0 ? "-" : "") + (exponent_form ? ExponentForm(s) : PlainForm(s));
}

std::string PrefixedText(std::string_view prefix, int64_t value) {
  std::string out(prefix);
  out += DecimalText(value);
  return out;
}

std::string_view BoolText(bool value) {
  return value ? "True" : "False";
}

}  // namespace hg
