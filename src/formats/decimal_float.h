#pragma once
// Exact conversions between doubles and decimal text, as the C library makes them (correctly
// rounded, ties to even), without the C library: its conversions carry a general formatter
// and a parser of every notation, some 30 KB of Setup.exe, for numbers the installer itself
// never reads or writes.

#include <optional>
#include <string>
#include <string_view>

namespace decimal_float {

// The double nearest to a decimal number: an optional sign, digits, optionally "." and
// digits, optionally an exponent ("e" or "E", an optional sign, digits); anything else is
// not looked at. Empty when the number lies beyond the double range, or is not zero and
// lies so close to zero that it rounds to it, where strtod reports ERANGE.
std::optional<double> Read(std::string_view number);

// The value as printf's "%.*g" writes it with that precision (1 or more significant digits,
// trailing zeros removed, an exponent of at least two digits); "inf", "-inf" or "nan" for
// values that are no numbers.
std::string FormatGeneral(double value, int precision);

}  // namespace decimal_float
