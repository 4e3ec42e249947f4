// The output frame: banner, copied header and footer files, trailer, and the
// failures handed to the program's failure routine.
#include "framing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "console.h"
#include "test_support.h"

namespace scenery {
namespace {

using testing_support::Lines;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Stands in for the program's routine: leaves the library by an exception.
struct Failure {
  // Owns its text: the view handed to the routine need not outlive the unwinding that follows the
  // throw.
  std::string message;
};
// Must not return, as its callers may rely on that. The exception also lets one test go through
// several failures in a loop.
[[noreturn]] void ThrowFailure(std::string_view message) {
  throw Failure{std::string(message)};
}

// 78 characters with the semicolon. The two banner lines between the rules are one longer: a
// semicolon and a field of 78.
const std::string kRule = ";" + std::string(77, '-');
const std::string kTitle = "Runvane - Dxf to SCASM/AirPort/SM Translator version 1.5b/Pmode";
const std::string kHeaderSeparator = ";-----------[ HEADER FILE ]" + std::string(49, '-');
const std::string kFooterSeparator = ";-----------[ FOOTER FILE ]" + std::string(49, '-');

TEST(FramingTest, BannerAtAGivenMoment) {
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  // Single digits show the zero padding, and the seconds (42) appear nowhere. Text is centred in
  // 78 columns with the odd blank on the right: the 17 characters of the date leave 61, so 30
  // before and 31 after; the 63 of the title leave 15, so 7 and 8.
  WriteBanner(out, CivilTime{1996, 3, 7, 9, 5, 42});
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(
      ReadBytes(dir.File("out.txt")),
      Lines({kRule, ";" + std::string(7, ' ') + kTitle + std::string(8, ' '),
             ";" + std::string(30, ' ') + "03-07-96 at 09:05" + std::string(31, ' '), kRule, ""}));
}

TEST(FramingTest, BannerFromTheClock) {
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  WriteBanner(out);
  ASSERT_TRUE(out.Close());
  std::string text = ReadBytes(dir.File("out.txt"));
  // The clock's date differs on each run, so that line is replaced by a marker; the rest must
  // match exactly.
  EXPECT_EQ(testing_support::MaskBannerDate(text),
            Lines({kRule, ";" + std::string(7, ' ') + kTitle + std::string(8, ' '),
                   testing_support::kBannerDateMarker, kRule, ""}));
}

TEST(FramingTest, HeaderAndFooterBetweenTheirLines) {
  ScratchDir dir;
  WriteBytes(dir.File("head.txt"), Lines({"A", "B"}));
  // Blanks before a line end must survive, and the last line, which has no end of its own, must
  // gain one.
  WriteBytes(dir.File("foot.txt"), "F  \r\nlast");
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  out.Line("before");
  // The output stays open across an insertion: lines written before and after it keep their order
  // around the copied block.
  InsertTextFile(out, "SCASM", dir.File("head.txt"), InsertedFile::Header, ThrowFailure);
  out.Line("between");
  InsertTextFile(out, "SCASM", dir.File("foot.txt"), InsertedFile::Footer, ThrowFailure);
  WriteTrailer(out, "SCASM", dir.File("out.txt"), ThrowFailure);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(ReadBytes(dir.File("out.txt")),
            Lines({"before", "", kHeaderSeparator, "A", "B", "", "between", "", kFooterSeparator,
                   "F  ", "last", "", "; ****** [ EOF - Happy landings! ] ****** "}));
}

// `content` is the inserted file's bytes; `copied` is what must stand between the separator and
// the closing empty line.
struct CopyCase {
  const char* name;
  std::string content;
  std::string copied;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class InsertTextFileTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(InsertTextFileTest, CopiesTheLines) {
  const CopyCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.File("head.txt"), c.content);
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  InsertTextFile(out, "SM", dir.File("head.txt"), InsertedFile::Header, ThrowFailure);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "\r\n" + kHeaderSeparator + "\r\n" + c.copied + "\r\n");
}

// Ctrl-Z ends the file: "B" before it still becomes a full line, "C" after it is lost. That
// literal is split because C is a hex digit and would be taken into the \x1a escape. Of 300
// characters 255 are kept; the other 45 are dropped, not carried to a new line.
INSTANTIATE_TEST_SUITE_P(
    Files, InsertTextFileTest,
    ::testing::Values(CopyCase{"Empty", "", ""}, CopyCase{"OneEmptyLine", "\r\n", "\r\n"},
                      CopyCase{"NoLineEndAtTheEnd", "A\r\nB", "A\r\nB\r\n"},
                      CopyCase{"CtrlZ",
                               "A\r\nB\x1a"
                               "C\r\n",
                               "A\r\nB\r\n"},
                      CopyCase{"LongLine", std::string(300, 'x') + "\r\ny\r\n",
                               std::string(255, 'x') + "\r\ny\r\n"},
                      CopyCase{"TrailingBlanksAndTabs", " \tA \r\n", " \tA \r\n"}),
    [](const ::testing::TestParamInfo<CopyCase>& param) { return param.param.name; });

struct FailureCase {
  const char* kindWord;
  InsertedFile which;
  const char* message;
};

TEST(FramingTest, MissingFileNamesTheKindAndWhich) {
  FailureCase cases[] = {
      {"SCASM", InsertedFile::Header, "Unable to open SCASM Header File "},
      {"SM", InsertedFile::Footer, "Unable to open SM Footer File "},
  };
  for (const FailureCase& c : cases) {
    ScratchDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.txt")));
    try {
      // Reaching the line after this call means the failure routine was never called.
      InsertTextFile(out, c.kindWord, dir.File("nothere.txt"), c.which, ThrowFailure);
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

// Windows keeps the folder of an open file: a POSIX case only.
#ifndef _WIN32
TEST(FramingTest, OutputThatCannotBeReopened) {
  FailureCase cases[] = {
      {"SCASM", InsertedFile::Header, "Unable to write Header to SCASM Output File "},
      {"SM", InsertedFile::Footer, "Unable to write Footer to SM Output File "},
  };
  for (const FailureCase& c : cases) {
    ScratchDir dir;
    // Kept outside "sub" so that it outlives the removal: the input opens, and only the output can
    // fail.
    WriteBytes(dir.File("head.txt"), Lines({"A"}));
    std::filesystem::create_directory(dir.path() / "sub");
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("sub/out.txt")));
    // The open file stays writable, but its name can no longer be opened.
    std::filesystem::remove_all(dir.path() / "sub");
    try {
      InsertTextFile(out, c.kindWord, dir.File("head.txt"), c.which, ThrowFailure);
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}
#endif  // _WIN32

TEST(FramingTest, TrailerIsTheLastLine) {
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.txt")));
  // The bare name is not the path the file was created under; the trailer still lands in the open
  // file.
  WriteTrailer(out, "BGLCOMP", "out.txt", ThrowFailure);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "; ****** [ EOF - Happy landings! ] ****** \r\n");
}

TEST(FramingTest, CompletionSignalEndsInLightGrey) {
  // Starts from another colour, so that light grey at the end can only come from the call.
  console::SetTextColour(kYellow);
  ::testing::internal::CaptureStdout();
  CompletionSignal();
  // Text still held by the console must reach stdout before the capture ends.
  console::Flush();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Done!\n");
  EXPECT_EQ(console::CurrentTextColour(), kLightGrey);
}

}  // namespace
}  // namespace scenery
