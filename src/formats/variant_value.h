#pragma once
// The tagged value that the INI reads take as default and return: a kind and a content,
// converted by the default's kind. The installer itself passes and uses text values only.

#include <cstdint>
#include <string>
#include <variant>

enum class VariantKind {
  Empty, Null,
  Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64,
  Single, Double, Currency, Date,
  String, WideString, StrArg,
  Boolean,
  Object, ErrorCode, Nested,
};

class VariantValue {
 public:
  VariantValue() = default;  // Empty
  static VariantValue Text(std::string s);
  static VariantValue Integer(int32_t v, VariantKind kind = VariantKind::Int32);
  static VariantValue Float(double v, VariantKind kind = VariantKind::Double);
  static VariantValue Bool(bool v);
  static VariantValue OfKind(VariantKind kind);  // a content-less value of any kind

  VariantKind kind() const { return kind_; }
  bool IsIntegerKind() const;
  bool IsFloatKind() const;
  bool IsTextKind() const;

  // The text form that WriteValue writes.
  std::string AsText() const;
  int32_t AsInteger() const;
  double AsFloat() const;
  bool AsBool() const;

  friend bool operator==(const VariantValue&, const VariantValue&) = default;

 private:
  VariantKind kind_ = VariantKind::Empty;
  std::variant<std::monostate, int32_t, double, bool, std::string> content_;
};

// 0 when the text is not a number; "." is the decimal point whatever the locale.
double ValueToFloat(std::string_view text);
