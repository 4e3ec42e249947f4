// The drawing reader against its plain line-by-line reference (the checks of
// the fuzz target) on whole drawings: the real drawings beside the project,
// far longer than fuzz inputs, and the inputs fuzzing has found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_reader.h"
#include "fuzz/scan_compare.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Scan;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Every scan and every key that real drawings and the features use, then
// the mixed line reader calls.
void ExpectSameAsPlain(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path)) << path;
  for (std::string_view key : {"4", "1", "2", "3", "5", "7", "0", ""}) {
    for (Scan scan : {Scan::Polylines, Scan::Lines}) {
      EXPECT_EQ(fuzzing::CompareScan(reader, bytes, scan, key), "")
          << path << (scan == Scan::Polylines ? " polylines" : " lines") << " key '" << key << "'";
    }
  }
  EXPECT_EQ(fuzzing::CompareLineReader(path, bytes), "") << path;
}

TEST(ReaderAgainstPlainScan, RealDrawings) {
  std::vector<fs::path> drawings;
  for (const char* folder : {"real", "writers"}) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(CORPUS_DIR) / folder, ignored)) {
      if (entry.path().extension() == ".dxf") drawings.push_back(entry.path());
    }
  }
  if (drawings.empty()) GTEST_SKIP() << "no corpus of real drawings at " << CORPUS_DIR;
  std::sort(drawings.begin(), drawings.end());
  for (const fs::path& drawing : drawings) ExpectSameAsPlain(drawing.string());
}

TEST(ReaderAgainstPlainScan, ExampleDrawing) {
  ExpectSameAsPlain(std::string(EXAMPLES_DIR) + "/demo.dxf");
}

}  // namespace
