// LineReader with a stop, as the split read uses it: the lines before the
// stop, the reader at the stop only between two lines, and the same lines as
// a plain read once the stop is lifted; a second reader of a part of the
// same open file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_reader.h"
#include "test_support.h"

namespace {

using scenery::LineReader;
using testing_support::ScratchDir;
using testing_support::WriteBytes;
using LineList = std::vector<std::string>;

LineList ReadOn(LineReader& reader) {
  LineList lines;
  std::string_view line;
  while (reader.ReadLine(line) && lines.size() < 100000) lines.emplace_back(line);
  return lines;
}

TEST(LineReaderStop, LinesBeforeTheStopThenTheRest) {
  const std::string longLines = std::string(100, 'x') + "\r\n";
  std::string manyLines;
  for (int i = 0; i < 3000; ++i) manyLines += longLines;
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t stop;
    std::size_t readFirst;  // lines read before the stop is set
    LineList before;
    bool atStop;
    LineList after;
  } cases[] = {
      {"at a line start", "A\r\nB\r\nC\r\n", 3, 0, {"A"}, true, {"B", "C"}},
      {"after a lone LF", "A\nB\n", 2, 0, {"A"}, true, {"B"}},
      {"at the end of the file", "A\r\n", 3, 0, {"A"}, true, {}},
      {"a line across the stop lifts it", "AAAA\r\nB\r\n", 2, 0, {"AAAA", "B"}, false, {}},
      {"so does a CR before it", "A\rB\r\n", 2, 0, {"A", "B"}, false, {}},
      {"and the CR of a CR LF", "A\r\nB", 2, 0, {"A", "B"}, false, {}},
      {"a Ctrl-Z before the stop ends the file",
       "A\r\n\x1a"
       "B\r\n",
       5,
       0,
       {"A"},
       false,
       {}},
      {"set inside the buffer read", "A\r\nB\r\nC\r\nD\r\n", 9, 1, {"B", "C"}, true, {"D"}},
      {"beyond the first buffer", manyLines, 2000 * longLines.size(), 0,
       LineList(2000, longLines.substr(0, 100)), true, LineList(1000, longLines.substr(0, 100))},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir.File("input.txt"), c.bytes);
    LineReader reader;
    ASSERT_TRUE(reader.Open(dir.File("input.txt")));
    std::string_view line;
    for (std::size_t i = 0; i < c.readFirst; ++i) ASSERT_TRUE(reader.ReadLine(line));
    ASSERT_TRUE(reader.StopAt(c.stop)) << c.what;
    EXPECT_EQ(ReadOn(reader), c.before) << c.what;
    EXPECT_EQ(reader.AtStop(), c.atStop) << c.what;
    EXPECT_EQ(reader.AtEnd(), true) << c.what;
    reader.ReadPastStop();
    EXPECT_EQ(ReadOn(reader), c.after) << c.what;
    EXPECT_FALSE(reader.AtStop()) << c.what;
  }
}

TEST(LineReaderStop, NoStopBehindTheReadingPosition) {
  ScratchDir dir;
  WriteBytes(dir.File("input.txt"), "A\r\nB\r\nC\r\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(dir.File("input.txt")));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(reader.StopAt(2));
  EXPECT_EQ(ReadOn(reader), (LineList{"B", "C"}));
}

// The part reads from its offset and numbers its lines from there; the
// whole reader's file stays open when the part goes.
TEST(LineReaderStop, APartOfTheSameOpenFile) {
  ScratchDir dir;
  WriteBytes(dir.File("input.txt"), "A\r\nB\r\nC\r\nD");
  LineReader whole;
  ASSERT_TRUE(whole.Open(dir.File("input.txt")));
  {
    LineReader part;
    part.OpenPart(whole, 6);
    std::string_view line;
    ASSERT_TRUE(part.ReadLine(line));
    EXPECT_EQ(line, "C");
    EXPECT_EQ(part.LineNumber(), 1u);
    EXPECT_EQ(ReadOn(part), (LineList{"D"}));
    EXPECT_EQ(part.FileName(), whole.FileName());
  }
  EXPECT_EQ(ReadOn(whole), (LineList{"A", "B", "C", "D"}));
}

}  // namespace
