#include "formats/decimal_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The conversions stand in for the C library's, so the C library of the platform the
// tests run on (glibc natively, mingw-w64's under Wine) is what they are held to.

namespace {

std::string LibraryGeneral(double value, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  return buffer;
}

// strtod's value, or empty where it reports a result beyond the range or rounded to zero.
std::optional<double> LibraryRead(const std::string& number) {
  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  return value;
}

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every exponent and mantissas of every kind: from random bits, with runs of zeros and
// ones, the places where ties and carries happen.
std::vector<double> SampleDoubles() {
  std::vector<double> values = {
      0.1, 0.5, 1.0 / 3, 2.5, 1e15, 1e16, 1e17, 1e21, 1e-5, 1e-4, 123456789.125, 9007199254740993.0,
      1125899906842624.5, 0.000123456789012345678, 5e-324, 2.2250738585072009e-308, 2.2250738585072014e-308,
      std::numeric_limits<double>::max(), 9.5, 99.5, 0.95, 999999999999999.5, 1e300 * 3,
  };
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 2000; ++i) {
    uint64_t bits = random() & ~(uint64_t{1} << 63);
    if (i % 4 == 1) bits &= ~((uint64_t{1} << (random() % 52)) - 1);      // trailing zeros
    if (i % 4 == 2) bits |= (uint64_t{1} << (random() % 52)) - 1;         // trailing ones
    if (i % 8 == 3) bits &= (uint64_t{1} << 52) - 1;                      // subnormal
    if (i % 16 == 5) bits = (uint64_t{1023 + random() % 60} << 52) | (bits & 0xFFFFF);  // small integers, halves
    const double value = FromBits(bits);
    if (std::isfinite(value)) values.push_back(i % 2 ? -value : value);
  }
  return values;
}

TEST(DecimalFloat, FormatsAsPrintfDoes) {
  for (const double value : SampleDoubles()) {
    for (const int precision : {1, 2, 3, 6, 15, 16, 17, 25})
      ASSERT_EQ(decimal_float::FormatGeneral(value, precision), LibraryGeneral(value, precision))
          << "precision " << precision << ", bits " << std::hex << std::bit_cast<uint64_t>(value);
  }
}

TEST(DecimalFloat, FormatsZeroAndWhatIsNoNumber) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_float::FormatGeneral(c.value, 15), c.text) << c.text;
  EXPECT_EQ(decimal_float::FormatGeneral(0.5, 0), "0.5");  // as printf takes precision 0: one digit
}

TEST(DecimalFloat, ReadsWhatItWritesAndWhatPrintfWrites) {
  for (const double value : SampleDoubles()) {
    const std::string shortest = LibraryGeneral(value, 17);
    ASSERT_EQ(decimal_float::Read(shortest), value) << shortest;
    for (const int precision : {3, 15, 16}) {
      const std::string text = LibraryGeneral(value, precision);
      ASSERT_EQ(decimal_float::Read(text), LibraryRead(text)) << text;
    }
  }
}

TEST(DecimalFloat, ReadsAsStrtodDoes) {
  const char* const cases[] = {
      "0", "-0", "+0.000", "1", "-2.5", "0012.50", "9007199254740993", "9007199254740993.0000000001",
      "9007199254740995", "1e23", "8.98846567431158e307", "1.7976931348623157e308", "1.7976931348623158e308",
      "1.7976931348623159e308", "1e309", "2e308", "4.9406564584124654e-324", "2.4703282292062327e-324",
      "2.4703282292062328e-324", "2.47032822920623272e-324", "1e-324", "1e-400", "-1e-400", "3e-324",
      "2.2250738585072011e-308", "2.2250738585072012e-308", "0.000000000000000000000000000001e30",
      "1e-99999999999", "1e99999999999", "100000000000000000000000000000000000000000e-41", "1E+2", "5e-1",
      "0.1000000000000000055511151231257827021181583404541015625",
      "0.1000000000000000055511151231257827021181583404541015624",
      "0.1000000000000000055511151231257827021181583404541015626",
  };
  for (const char* text : cases) EXPECT_EQ(decimal_float::Read(text), LibraryRead(text)) << text;
}

TEST(DecimalFloat, ReadsLongNumbersToTheLastDigit) {
  // Halfway between 1 and the next double, then a hair above it far down the digits: only
  // the last digit decides between the two neighbours.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  const std::string above = half + std::string(900, '0') + "1";
  const std::string below = "1.00000000000000011102230246251565404236316680908203124" + std::string(900, '9');
  for (const std::string& text : {half, above, below, std::string(1000, '7'), "0." + std::string(400, '0') + "5"})
    EXPECT_EQ(decimal_float::Read(text), LibraryRead(text)) << text.substr(0, 60) << "... (" << text.size() << ")";
  EXPECT_EQ(decimal_float::Read(half), 1.0);
  EXPECT_EQ(decimal_float::Read(above), std::nextafter(1.0, 2.0));
}

}  // namespace
