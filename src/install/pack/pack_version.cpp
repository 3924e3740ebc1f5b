#include "install/pack/pack_version.h"

#include <algorithm>
#include <utility>

#include "common/display_text.h"

namespace {

constexpr size_t kMostParts = 4;
constexpr uint32_t kLargestPart = 65535;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

core::Result<PackVersion> ParsePackVersion(std::string_view text) {
  const auto refuse = [&](const std::string& why) {
    return core::Status::Fail(display::Quoted(text) + " is no version: " + why +
                              " (1 to 4 numbers 0 to 65535 separated by \".\", such as 1.2.0)");
  };
  if (text.empty()) return refuse("it is empty");
  PackVersion version{{}, std::string(text)};
  size_t count = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, dot - start);
    if (count == kMostParts) return refuse("it has more than 4 parts");
    if (part.empty()) return refuse("a part is empty");
    uint32_t value = 0;
    for (const char c : part) {
      if (!IsDigit(c)) return refuse("a part holds " + display::Quoted(std::string(1, c)) + ", not a digit");
      value = value * 10 + static_cast<uint32_t>(c - '0');
      if (value > kLargestPart) return refuse("a part is above 65535");
    }
    version.parts[count++] = value;
    start = dot + 1;
  }
  return version;
}

std::optional<PackVersion> VersionOrNone(std::string_view text) {
  auto version = ParsePackVersion(text);
  if (!version.ok()) return std::nullopt;
  return std::move(version).value();
}
