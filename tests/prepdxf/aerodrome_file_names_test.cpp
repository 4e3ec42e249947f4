// The file names of one drawing per aerodrome: the code each takes, the safe
// form of a code mapped oddly, and names that would clash.
#include "map/aerodrome_file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using prepdxf::AerodromeCodes;
using prepdxf::SafeFileStem;

bool AnyName(std::string_view) {
  return true;
}

TEST(AerodromeFileNames, IcaoElseIataElseTheMapId) {
  const std::vector<AerodromeCodes> aerodromes = {
      {"LXGB", "GIB", 'w', 106806430},
      {std::nullopt, "GIB", 'n', 7},  // the same IATA code: a clash
      {std::nullopt, std::nullopt, 'n', 4242},
      {std::nullopt, std::nullopt, 'r', 99},
      {"", "", 'w', 12},               // empty tags are no codes
      {"lxgb", std::nullopt, 'n', 8},  // the first one's name in other letters
      {"LXGB", std::nullopt, 'n', 9},
      {std::nullopt, std::nullopt, 'n', -3},  // a node not yet uploaded
  };
  EXPECT_EQ(
      prepdxf::AerodromeFileStems(aerodromes, AnyName),
      (std::vector<std::string>{"LXGB", "GIB", "n4242", "r99", "w12", "lxgb-2", "LXGB-3", "n-3"}));
}

TEST(AerodromeFileNames, ACodeTheCfgCannotNameGivesWayToTheNext) {
  const std::vector<AerodromeCodes> aerodromes = {{"XINPUTX", "INP", 'w', 5}};
  auto noInput = [](std::string_view stem) { return stem.find("INPUT") == std::string_view::npos; };
  EXPECT_EQ(prepdxf::AerodromeFileStems(aerodromes, noInput), (std::vector<std::string>{"INP"}));
}

TEST(AerodromeFileNames, SafeForms) {
  const std::pair<std::string, std::string> cases[] = {
      {"LXGB", "LXGB"},
      {"EDDF;EDDG", "EDDF_EDDG"},
      {"../../etc", "______etc"},
      {"-rf", "_rf"},
      {"a b", "a_b"},
      {"\x1b]0;x\x07", "__0_x_"},
      {"\xc3\x96V", "__V"},
      {"CON", "CON_"},
      {"nul", "nul_"},
      {"COM1", "COM1_"},
      {"LPT9", "LPT9_"},
      {"COM0", "COM0"},
      {"CONX", "CONX"},
      {"", ""},
      {std::string(16, 'A'), std::string(16, 'A')},
      {std::string(17, 'A'), ""},
  };
  for (const auto& [code, stem] : cases) {
    EXPECT_EQ(SafeFileStem(code), stem) << code;
  }
}

}  // namespace
