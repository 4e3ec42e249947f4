// Header and footer files copied into the outputs by the built program.
#include <gtest/gtest.h>

#include <ostream>

#include "runvane_run.h"

namespace runvane_test {
namespace {

// Pairs the raw bytes of an inserted file with the lines expected from it, written here without
// their line ends. Both tests below run on every case, once as a header and once as a footer.
struct InsertCase {
  const char* name;
  std::string content;             // of the header or footer file
  std::vector<std::string> lines;  // as copied into the output
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class InsertedFileTest : public ::testing::TestWithParam<InsertCase> {};

// With every layer excluded the output has no layer block, so the whole file can be compared:
// banner, inserted lines, trailer.
TEST_P(InsertedFileTest, HeaderIsCopiedLineByLine) {
  const InsertCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("head.scm"), c.content);
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"}),
                                              Lines({"HEADER head.scm"}) + AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))),
            MaskedBanner() + Inserted(HeaderSeparator(), c.lines) + TrailerLine());
}

// Uses the SM output and its footer keyword where the header test uses the SCASM pair, so the same
// byte cases go through both outputs.
TEST_P(InsertedFileTest, FooterIsCopiedLineByLine) {
  const InsertCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("foot.scm"), c.content);
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"SMOUTPUT out.sm"}),
                                              Lines({"SMFOOTER foot.scm"}) + AllLayersExcluded()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sm"))),
            MaskedBanner() + Inserted(FooterSeparator(), c.lines) + TrailerLine());
}

// Ctrl-Z (0x1A) ends the text even in mid-line: the B before it is kept as a line, C and D are
// dropped. The literals are split after the escape because a following C or A would be read as
// another hex digit. In the last case 32762 bytes come before the 300 b's, which fill offsets
// 32762 to 33061 and so cross 32768; the line must still be cut to 255 characters and "end" still
// be found.
INSTANTIATE_TEST_SUITE_P(
    Files, InsertedFileTest,
    ::testing::Values(
        InsertCase{"TwoLines", Lines({"A", "B"}), {"A", "B"}}, InsertCase{"Empty", "", {}},
        InsertCase{"EmptyLinesAndTrailingBlanksStay", Lines({"", "  x  ", ""}), {"", "  x  ", ""}},
        InsertCase{"LastLineWithoutLineEnd", "A\r\nlast", {"A", "last"}},
        InsertCase{"CtrlZEndsTheCopy",
                   "A\r\nB\x1a"
                   "C\r\nD\r\n",
                   {"A", "B"}},
        InsertCase{"CtrlZAtTheStart",
                   "\x1a"
                   "A\r\n",
                   {}},
        InsertCase{"LongLineIsCutAt255",
                   Lines({std::string(300, 'h'), "next"}),
                   {std::string(255, 'h'), "next"}},
        InsertCase{"LongLineAcrossTheReadBuffer",
                   std::string(32760, 'a') + "\r\n" + std::string(300, 'b') + "\r\nend\r\n",
                   {std::string(255, 'a'), std::string(255, 'b'), "end"}}),
    [](const ::testing::TestParamInfo<InsertCase>& param) { return param.param.name; });

// The message is compared to its last character; it ends in a space because these failures do not
// name the file.
struct MissingCase {
  const char* name;
  std::string keywords;
  std::string message;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class MissingInsertedFileTest : public ::testing::TestWithParam<MissingCase> {};

// Both outputs are requested so that the SCASM and the SM keywords are all put to use: an inserted
// file of an output that is not requested does not end the run.
TEST_P(MissingInsertedFileTest, EndsTheRun) {
  const MissingCase& c = GetParam();
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca", "SMOUTPUT out.sm"}),
                                              c.keywords + AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fatal Error - " + c.message + "\n");
}

// The last case gives the keyword without a name, which counts as a header that cannot be opened,
// not as no header.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingInsertedFileTest,
    ::testing::Values(
        MissingCase{"ScasmHeader", Lines({"HEADER nothere.scm"}),
                    "Unable to open SCASM Header File "},
        MissingCase{"ScasmFooter", Lines({"FOOTER nothere.scm"}),
                    "Unable to open SCASM Footer File "},
        MissingCase{"SmHeader", Lines({"SMHEADER nothere.scm"}), "Unable to open SM Header File "},
        MissingCase{"SmFooter", Lines({"SMFOOTER nothere.scm"}), "Unable to open SM Footer File "},
        MissingCase{"EmptyHeaderName", Lines({"HEADER"}), "Unable to open SCASM Header File "}),
    [](const ::testing::TestParamInfo<MissingCase>& param) { return param.param.name; });

// The output is begun before the header is opened, so the failed run leaves a partial file behind.
TEST(MissingInsertedFileRunTest, KeepsTheBannerOnDisk) {
  ScratchDir dir;
  RunResult run = RunWithCfg(dir, CompleteCfg(Lines({"OUTPUT out.sca"}),
                                              Lines({"HEADER nothere.scm"}) + AllLayersExcluded()));
  EXPECT_EQ(run.exitCode, 1);
  // The text stops after the separator: no trailer is written once the header has failed.
  EXPECT_EQ(MaskBannerDate(ReadBytes(dir.File("out.sca"))),
            MaskedBanner() + "\r\n" + HeaderSeparator() + "\r\n");
}

}  // namespace
}  // namespace runvane_test
