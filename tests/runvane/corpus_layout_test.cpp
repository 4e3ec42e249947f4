// runvane on every drawing of the shared corpus: a drawing in the fixed R12
// layout runs without a word on stderr; every other one is named as outside
// the layout, by the warning or by the advice.
#include <gtest/gtest.h>

#include <string>

#include "corpus_layouts.h"
#include "runvane_run.h"

namespace runvane_test {
namespace {

class CorpusLayoutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusLayoutTest, EveryDrawingOutsideTheLayoutIsNamed) {
  const std::string& name = GetParam();
  if (name == corpus_layouts::kAbsent) GTEST_SKIP() << "no corpus";
  const std::string input = (corpus_layouts::kCorpus / name).string();
  ScratchDir dir;
  WriteBytes(dir.File("run.cfg"),
             "INPUT " + input + "\r\n" +
                 Lines({"OUTPUT out.sca", "SMOUTPUT out.sm", "BGLCOMPOUTPUT out.bgc"}) +
                 ReferenceKeywords() + DefaultedKeywords());
  RunResult run = RunProgramWithTimeout(RUNVANE_BINARY, {"run.cfg"}, dir.path().string(), 120);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.signal, 0);
  if (corpus_layouts::IsInFixedLayout(name)) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_TRUE(corpus_layouts::NamesTheLayout(run.err, input)) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLayoutTest,
                         ::testing::ValuesIn(corpus_layouts::CorpusDrawingNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return corpus_layouts::TestNameOf(param.param);
                         });

}  // namespace
}  // namespace runvane_test
