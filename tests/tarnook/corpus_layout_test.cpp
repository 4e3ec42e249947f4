// tarnook on every drawing of the shared corpus: a drawing in the fixed R12
// layout runs without a word on stderr; every other one is named as outside
// the layout, by the warning or by the advice.
#include <gtest/gtest.h>

#include <string>

#include "corpus_layouts.h"
#include "test_support.h"

namespace {

using testing_support::Lines;
using testing_support::RunResult;
using testing_support::ScratchDir;

class AirportCorpusLayoutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AirportCorpusLayoutTest, EveryDrawingOutsideTheLayoutIsNamed) {
  const std::string& name = GetParam();
  if (name == corpus_layouts::kAbsent) GTEST_SKIP() << "no corpus";
  const std::string input = (corpus_layouts::kCorpus / name).string();
  ScratchDir dir;
  testing_support::WriteBytes(
      dir.File("airport.cfg"),
      Lines({"INPUT " + input, "AIRPORTOUT out.apt", "APRCOLOR 2", "APR2COLOR 3", "SURCOLOR 10"}));
  RunResult run = testing_support::RunProgramWithTimeout(TARNOOK_BINARY, {"airport.cfg"},
                                                         dir.path().string(), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.signal, 0);
  if (corpus_layouts::IsInFixedLayout(name)) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_TRUE(corpus_layouts::NamesTheLayout(run.err, input)) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AirportCorpusLayoutTest,
                         ::testing::ValuesIn(corpus_layouts::CorpusDrawingNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return corpus_layouts::TestNameOf(param.param);
                         });

}  // namespace
