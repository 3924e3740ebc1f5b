#pragma once
// Texts for the fuzz targets: most come from a vocabulary of the formats' corner cases,
// since random bytes would seldom hit a section header or a "DIR=" prefix, and the rest
// are raw bytes of the input.

#include <fuzzer/FuzzedDataProvider.h>

#include <initializer_list>
#include <string>
#include <string_view>

// One of the words, or raw bytes of the input (up to max_raw of them).
std::string PickText(FuzzedDataProvider& in, std::initializer_list<std::string_view> words, size_t max_raw = 16);

// One to three pieces of PickText joined, so corner cases also meet each other.
std::string PickJoined(FuzzedDataProvider& in, std::initializer_list<std::string_view> words, size_t max_raw = 16);
