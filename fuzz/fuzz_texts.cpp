/*
 * Builds strings from fuzz input; each choice spends provider bytes, so call order shapes the
 * result.
 */
#include "fuzz_texts.h"

std::string PickText(FuzzedDataProvider& in, std::initializer_list<std::string_view> words, size_t max_raw) {
  // An empty list must return here, or size() - 1 below would wrap.
  if (words.size() == 0 || !in.ConsumeBool()) return in.ConsumeRandomLengthString(max_raw);
  return std::string(words.begin()[in.ConsumeIntegralInRange<size_t>(0, words.size() - 1)]);
}

std::string PickJoined(FuzzedDataProvider& in, std::initializer_list<std::string_view> words, size_t max_raw) {
  std::string joined;
  // max_raw bounds each piece, so 16 allows up to 48 raw bytes.
  for (int pieces = in.ConsumeIntegralInRange(1, 3); pieces > 0; --pieces) joined += PickText(in, words, max_raw);
  return joined;
}
