/*
 * Checks the number formatters against a table of exact strings, covering rounding, signs,
 * padding, exponents and non-finite values. Each row pairs a call with its expected text, and one
 * parameterised test runs the call and compares. Adding a case means adding a row.
 */
#include "core/util/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace hg {
namespace {

struct TextCase {
  const char* name;
  // A callable rather than a value, since rows use different formatters and argument types (int,
  // float, double). It also delays the call until the test body runs.
  std::function<std::string()> format;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in TextCase's namespace.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, Formats) {
  EXPECT_EQ(GetParam().format(), GetParam().expected);
}

// A namespace-scope constant, so the captureless lambdas below can use it.
constexpr double kInf = std::numeric_limits<double>::infinity();

const TextCase kCases[] = {
    // The game's own examples.
    {"general_third", [] { return GeneralText(100.0 / 3.0); }, "33.33333"},
    {"general_float_third", [] { return GeneralText(100.0f / 3.0f); }, "33.33333"},
    {"general_thousand", [] { return GeneralText(1000); }, "1000"},
    {"general_half", [] { return GeneralText(0.5); }, "0.5"},
    {"general_full", [] { return GeneralText(100); }, "100"},
    {"colon_100", [] { return ColonPatternText(100); }, "01:00"},
    {"colon_75_4", [] { return ColonPatternText(75.4); }, "00:75"},
    {"colon_9_5", [] { return ColonPatternText(9.5); }, "00:10"},
    {"colon_75", [] { return ColonPatternText(75); }, "00:75"},
    {"colon_10", [] { return ColonPatternText(10); }, "00:10"},
    {"colon_60", [] { return ColonPatternText(60); }, "00:60"},
    {"colon_10000", [] { return ColonPatternText(10000); }, "100:00"},
    {"padded_5", [] { return ZeroPaddedText(5, 2); }, "05"},
    {"padded_12", [] { return ZeroPaddedText(12, 2); }, "12"},
    {"padded_zero", [] { return ZeroPaddedText(0, 2); }, "00"},
    {"padded_pin", [] { return ZeroPaddedText(42, 4); }, "0042"},
    {"fixed_balance", [] { return FixedText(1000); }, "1000"},
    {"fixed_progress", [] { return FixedText(0.9f * 100.0f); }, "90"},
    {"prefixed_price", [] { return PrefixedText("$", 50000); }, "$50000"},
    {"bool_true", [] { return std::string(BoolText(true)); }, "True"},
    {"bool_false", [] { return std::string(BoolText(false)); }, "False"},
    // Rounding: halves away from zero everywhere.
    {"fixed_half_up", [] { return FixedText(2.5); }, "3"},
    {"fixed_half_neg", [] { return FixedText(-2.5); }, "-3"},
    {"fixed_below_half", [] { return FixedText(0.49999999999999994); }, "0"},
    {"fixed_neg_to_zero", [] { return FixedText(-0.4); }, "0"},
    {"general_tie", [] { return GeneralText(1048576.5); }, "1048577"},
    {"general_tie_fraction", [] { return GeneralText(123456.25); }, "123456.3"},
    {"general_carry", [] { return GeneralText(9999999.5); }, "1E+07"},
    {"general_carry_plain", [] { return GeneralText(0.99999996); }, "1"},
    // Negative and large values.
    {"decimal_neg", [] { return DecimalText(-12); }, "-12"},
    {"decimal_min", [] { return DecimalText(INT64_MIN); }, "-9223372036854775808"},
    {"padded_neg", [] { return ZeroPaddedText(-5, 2); }, "-05"},
    {"padded_min", [] { return ZeroPaddedText(INT64_MIN, 2); }, "-9223372036854775808"},
    {"padded_width_clamped", [] { return ZeroPaddedText(7, 0); }, "7"},
    {"colon_neg", [] { return ColonPatternText(-5); }, "-00:05"},
    {"colon_small_neg", [] { return ColonPatternText(-0.006); }, "00:00"},
    {"colon_big", [] { return ColonPatternText(1234567); }, "12345:67"},
    {"fixed_big", [] { return FixedText(1e20); }, "100000000000000000000"},
    {"fixed_int_max", [] { return FixedText(2147483647); }, "2147483647"},
    {"prefixed_neg", [] { return PrefixedText("$", -5); }, "$-5"},
    {"general_neg", [] { return GeneralText(-100.0 / 3.0); }, "-33.33333"},
    {"general_neg_zero", [] { return GeneralText(-0.0); }, "0"},
    {"general_7_digits", [] { return GeneralText(1234567); }, "1234567"},
    {"general_8_digits", [] { return GeneralText(12345678); }, "1.234568E+07"},
    {"general_small", [] { return GeneralText(0.0001); }, "0.0001"},
    {"general_smaller", [] { return GeneralText(0.00001); }, "1E-05"},
    {"general_tiny", [] { return GeneralText(1.5e-300); }, "1.5E-300"},
    {"general_huge", [] { return GeneralText(3.4028234663852886e38); }, "3.402823E+38"},
    {"general_float_tenth", [] { return GeneralText(0.1f); }, "0.1"},
    {"general_speed", [] { return GeneralText(1.25f); }, "1.25"},
    // Non-finite values.
    {"general_nan", [] { return GeneralText(std::nan("")); }, "NaN"},
    {"fixed_inf", [] { return FixedText(kInf); }, "Infinity"},
    {"colon_neg_inf", [] { return ColonPatternText(-kInf); }, "-Infinity"},
};

// Row names become part of the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, NumberTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hg
