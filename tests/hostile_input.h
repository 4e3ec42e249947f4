// Hostile inputs for the whole-program fault tests of both programs:
// deterministic binary noise, megabyte lines and a small drawing to cut.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support.h"

namespace hostile_input {

// Deterministic bytes of every value but Ctrl-Z, so that the caller decides
// where the file ends: NULs, lone CRs and bytes of 0x80 and above are
// guaranteed at fixed strides on top of the random ones.
inline std::string BinaryNoise(std::size_t size, std::uint32_t seed) {
  std::string bytes;
  bytes.reserve(size);
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    auto byte = static_cast<unsigned char>(state >> 16);
    if (i % 61 == 0) byte = 0;
    if (i % 97 == 0) byte = '\r';
    if (i % 97 == 1 && byte == '\n') byte = 'n';  // keeps the CR alone
    if (i % 13 == 5) byte = static_cast<unsigned char>(byte | 0x80);
    if (byte == 0x1A) byte = 0x1B;
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

inline std::string MegabyteLine() {
  return std::string(std::size_t{1} << 20, 'x');
}

// One entity of every feature of both programs, in this order:
// POLYLINE "4" (10,20) (30,20) (30,40); LINE "5" (0,0)-(100,0);
// POLYLINE "1" (-5.5,2.5) (7.25,8); LINE "7" (10,10)-(10,90);
// LINE "4" (1,1)-(2,2); POLYLINE "2" (1.5,2.5) (-3.5,4) (0,0);
// LINE "1" (1,2)-(3,4); LINE "3" (5,6)-(7,8).
inline std::string FeatureEntities() {
  using testing_support::DxfLine;
  using testing_support::DxfPolyline;
  return DxfPolyline("4", {{"10.0", "20.0"}, {"30.0", "20.0"}, {"30.0", "40.0"}}) +
         DxfLine("5", "0.0", "0.0", "100.0", "0.0") +
         DxfPolyline("1", {{"-5.5", "2.5"}, {"7.25", "8.0"}}) +
         DxfLine("7", "10.0", "10.0", "10.0", "90.0") + DxfLine("4", "1.0", "1.0", "2.0", "2.0") +
         DxfPolyline("2", {{"1.5", "2.5"}, {"-3.5", "4.0"}, {"0.0", "0.0"}}) +
         DxfLine("1", "1.0", "2.0", "3.0", "4.0") + DxfLine("3", "5.0", "6.0", "7.0", "8.0");
}

inline std::string FeatureDrawing() {
  return testing_support::DxfDrawing(FeatureEntities());
}

// `text` with the first `from` replaced by `to`; fails the test when absent.
inline std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "not in the drawing: " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

// The feature drawing with megabyte lines where the reader ignores a line: the
// handle of the first polyline, of its first vertex and of the first LINE.
inline std::string MegabyteHandles() {
  std::string big = MegabyteLine() + "\r\n";
  std::string text =
      ReplaceFirst(FeatureDrawing(), "POLYLINE\r\n  5\r\n1F\r\n", "POLYLINE\r\n  5\r\n" + big);
  text = ReplaceFirst(text, "VERTEX\r\n  5\r\n20\r\n", "VERTEX\r\n  5\r\n" + big);
  return ReplaceFirst(text, "LINE\r\n  5\r\n2A\r\n", "LINE\r\n  5\r\n" + big);
}

// Noise before the drawing, noise after it and a Ctrl-Z late in the file,
// behind which a second copy of the entities must be ignored.
inline std::string NoiseAroundDrawing() {
  return BinaryNoise(20000, 7) + "\r\n" + FeatureDrawing() + BinaryNoise(20000, 8) + "\x1a" +
         FeatureDrawing();
}

// Every CR is followed by an LF and every LF follows a CR.
inline bool OnlyCrLfLineEnds(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// A clear failure: one line on stderr and nothing else there.
inline bool OneErrorLine(std::string_view err) {
  return !err.empty() && err.find('\n') == err.size() - 1;
}

// Inputs that are no regular file, each made at a path: a folder, and on
// POSIX systems an endless device and a pipe that no one writes (Windows
// keeps its devices and pipes out of the folders).
using MakeAtPath = std::function<void(const std::filesystem::path&)>;
inline std::vector<std::pair<std::string, MakeAtPath>> NoRegularFileKinds() {
  return {
      {"folder", [](const auto& path) { std::filesystem::create_directory(path); }},
#ifndef _WIN32
      {"endless device",
       [](const auto& path) {
         if (!testing_support::MakeZeroDevice(path.string()))
           GTEST_SKIP() << "no device nodes here";
       }},
      {"pipe", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
#endif
  };
}

}  // namespace hostile_input
