// LineReader: the input line rules of every file the programs read, across
// the ends of the read buffer.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_errors.h"
#include "path_forms.h"
#include "test_support.h"

namespace {

using scenery::LineReader;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Writes exact bytes to a scratch file, reads them back through LineReader and compares the lines
// with a list worked out by hand. Checks of the text alone go through ReadAllLines; checks of line
// numbers, the end, the cut mark or reopening drive a reader step by step, since they look at its
// state between two reads. PrefixOfSize fills a file up to a chosen offset, so that a line end or
// Ctrl-Z falls just before, on or after a buffer's end. Those offsets are worked out from kBuffer
// and move with it.
constexpr std::size_t kBuffer = LineReader::kBufferSize;

// Every line of the file, read to its end.
std::vector<std::string> ReadAllLines(const std::string& bytes) {
  ScratchDir dir;
  std::string path = dir.File("input.txt");
  WriteBytes(path, bytes);
  LineReader reader;
  // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
  // function that returns the lines.
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) {
    // The text is copied here, before the next ReadLine, so the list does not depend on how long
    // the view stays good.
    lines.emplace_back(line);
    if (lines.size() > 1000000) break;  // a reader that never ends
  }
  // The read that returns false must also clear the view, so no caller takes the last line twice.
  EXPECT_TRUE(line.empty());
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

using LineList = std::vector<std::string>;

TEST(LineReader, LineEndStyles) {
  struct Case {
    std::string name;
    std::string bytes;
    LineList expected;
  };
  // A line end closes a line and opens none: "\r" alone is one empty line, and an empty file has
  // no lines. In "A\r\r\nB" the first CR ends "A", and the second with its LF ends one empty line.
  // The bytes with a NUL need their length, 9, as a plain literal would stop at the NUL.
  const std::vector<Case> cases = {
      {"CR LF", "A\r\nB\r\nC\r\n", {"A", "B", "C"}},
      {"lone CR", "A\rB\rC\r", {"A", "B", "C"}},
      {"lone LF", "A\nB\nC\n", {"A", "B", "C"}},
      {"mixed", "A\r\nB\rC\nD", {"A", "B", "C", "D"}},
      {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
      {"CR CR LF", "A\r\r\nB", {"A", "", "B"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"empty lines LF", "\n\n\n", {"", "", ""}},
      {"lone CR only", "\r", {""}},
      {"no line end at the end", "A\r\nlast", {"A", "last"}},
      {"single line without end", "only", {"only"}},
      {"empty file", "", {}},
      {"blanks kept", "  a  \r\n\t\r\n", {"  a  ", "\t"}},
      {"NUL and high bytes are characters",
       std::string("a\0b\r\n\xff\xfe\r\n", 9),
       {std::string("a\0b", 3), "\xff\xfe"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAllLines(c.bytes), c.expected) << c.name;
  }
}

TEST(LineReader, CtrlZEndsTheFile) {
  struct Case {
    std::string bytes;
    LineList expected;
  };
  // The literals are split after \x1a because the letters A to F would be read as more digits of
  // the escape. Text before the Ctrl-Z is still a line ("B" in the first case), but a Ctrl-Z at a
  // line's start adds no empty line.
  const std::vector<Case> cases = {
      {"A\r\nB\x1a"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"A\r\n\x1a"
       "B\r\n",
       {"A"}},
      {"\x1a"
       "A\r\n",
       {}},
      {"A\x1a\r\nB", {"A"}},
      {"A\n\x1a", {"A"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAllLines(c.bytes), c.expected);
  }
}

TEST(LineReader, LongLineIsCutAndItsRestSkipped) {
  std::string longLine;
  // The letters run through the alphabet, so a cut one place off shows: character 255 of the line
  // is 'u', the first one dropped is 'v'.
  for (int i = 0; i < 300; ++i) longLine.push_back(static_cast<char>('a' + i % 26));
  for (std::string end : {"\r\n", "\r", "\n"}) {
    // Exactly three lines must come back: the 45 characters past the cut are neither a line of
    // their own nor the start of "next", whichever line end closes them.
    LineList lines = ReadAllLines("first" + end + longLine + end + "next" + end);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], longLine.substr(0, 255));
    EXPECT_EQ(lines[2], "next");
  }
}

TEST(LineReader, LineLongerThanTheBufferIsCut) {
  std::string huge(3 * kBuffer + 17, 'h');
  // The one capital marks the line's start, so keeping 255 characters from a later buffer would
  // fail the comparison.
  huge[0] = 'H';
  LineList lines = ReadAllLines("x\r\n" + huge + "\r\ny\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "H" + std::string(254, 'h'));
  EXPECT_EQ(lines[2], "y");
}

// Which lines were longer than the 255 characters kept, also where a line
// crosses the end of the read buffer or ends the file.
TEST(LineReader, KnowsWhichLinesWereCut) {
  // The two sides of the limit: 255 characters are kept whole and not marked, the 256th makes the
  // line a cut one.
  const std::string kept(255, 'k');
  const std::string over(256, 'o');
  const std::string filler(kBuffer - 100, 'f');  // the next line crosses the buffer's end
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<bool> cut;
  };
  const std::vector<Case> cases = {
      {"255 and 256 characters", kept + "\r\n" + over + "\r\nx\r\n", {false, true, false}},
      {"across the buffer's end", filler + "\r\n" + kept + "\r\n" + over, {true, false, true}},
      {"crossing line of 256", filler + "\n" + over + "\nx", {true, true, false}},
      {"last line without an end", "x\r" + over, {false, true}},
      {"ended by Ctrl-Z", over + "\x1a", {true}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteBytes(dir.File("input.txt"), c.bytes);
    LineReader reader;
    ASSERT_TRUE(reader.Open(dir.File("input.txt")));
    std::vector<bool> cut;
    std::string_view line;
    while (reader.ReadLine(line)) cut.push_back(reader.LastLineCut());
    EXPECT_EQ(cut, c.cut) << c.name;
    // The failed read clears the mark even where the last line was cut, as in the case ended by
    // Ctrl-Z.
    EXPECT_FALSE(reader.LastLineCut()) << c.name;  // after the end
  }
}

TEST(LineReader, LinesAcrossTheBufferBoundary) {
  // Lines of varying length so that many of them straddle each buffer end.
  std::string bytes;
  LineList expected;
  for (int i = 0; bytes.size() < 3 * kBuffer; ++i) {
    // Each line starts with its number, so none is empty and a lone CR is never followed by the LF
    // of the next line. With at most 96 dots no line reaches the cut.
    std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.');
    expected.push_back(line);
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
  }
  EXPECT_EQ(ReadAllLines(bytes), expected);
}

TEST(LineReader, LongLineStraddlingTheBufferEnd) {
  std::string filler(kBuffer - 100, 'f');  // cut, but puts the next line near the end
  // This line starts at kBuffer - 98, so 98 of its characters lie before the buffer's end and the
  // cut comes after it. 'E' is the last character to keep, 'X' the first to drop.
  std::string longLine(300, 'L');
  longLine[254] = 'E';
  longLine[255] = 'X';
  LineList lines = ReadAllLines(filler + "\r\n" + longLine + "\r\nafter\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::string(254, 'L') + "E");
  EXPECT_EQ(lines[2], "after");
}

// A prefix of whole lines of exactly `size` bytes, ending in CR LF.
std::string PrefixOfSize(std::size_t size, LineList& expected) {
  std::string bytes;
  int index = 0;
  // Each full line takes 102 bytes. Stopping at 104 or fewer leaves at least 3 bytes, so the last
  // line has 1 to 102 characters after its CR LF is taken off. A size below 2 would wrap round in
  // the unsigned subtraction.
  while (size - bytes.size() > 104) {
    std::string line = "p" + std::to_string(index++);
    line.resize(100, '-');
    bytes += line + "\r\n";
    expected.push_back(line);
  }
  std::string last(size - bytes.size() - 2, 'q');
  bytes += last + "\r\n";
  expected.push_back(last);
  return bytes;
}

TEST(LineReader, CarriageReturnAtBufferEndAndLineFeedAfterIt) {
  // The CR of "tail" lands on every position around the first and second
  // buffer ends; its LF must not make an extra empty line.
  for (std::size_t boundary : {kBuffer, 2 * kBuffer}) {
    // At boundary - 1 the CR is the last byte before the boundary and its LF the first one after
    // it.
    for (std::size_t crAt = boundary - 3; crAt <= boundary + 2; ++crAt) {
      LineList expected;
      // "tail" takes the 4 bytes before crAt, so the prefix ends 4 bytes earlier.
      std::string bytes = PrefixOfSize(crAt - 4, expected);
      bytes += "tail\r\nnext\r\n";
      expected.push_back("tail");
      expected.push_back("next");
      ASSERT_EQ(bytes[crAt], '\r');
      EXPECT_EQ(ReadAllLines(bytes), expected) << "CR at " << crAt;
    }
  }
}

TEST(LineReader, LoneCarriageReturnAtBufferEnd) {
  for (std::size_t crAt = kBuffer - 2; crAt <= kBuffer + 1; ++crAt) {
    LineList expected;
    std::string bytes = PrefixOfSize(crAt - 4, expected);
    // Here the byte after the CR is the 'n' of "next", which must not be lost when the reader
    // looks for an LF past the buffer's end.
    bytes += "tail\rnext\r\n";
    expected.push_back("tail");
    expected.push_back("next");
    EXPECT_EQ(ReadAllLines(bytes), expected) << "CR at " << crAt;
  }
}

TEST(LineReader, CtrlZAtTheBufferEnd) {
  for (std::size_t zAt = kBuffer - 1; zAt <= kBuffer + 1; ++zAt) {
    LineList expected;
    // The prefix has zAt bytes, so the Ctrl-Z stands at offset zAt, at the start of a line.
    std::string bytes = PrefixOfSize(zAt, expected);
    bytes +=
        "\x1a"
        "after\r\n";
    EXPECT_EQ(ReadAllLines(bytes), expected) << "Ctrl-Z at " << zAt;
  }
}

TEST(LineReader, AtEndAndLineNumber) {
  ScratchDir dir;
  std::string path = dir.File("numbers.txt");
  WriteBytes(path, "one\r\ntwo\nthree");
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_FALSE(reader.AtEnd());
  // The number is that of the line last read, so it is 0 before the first read.
  EXPECT_EQ(reader.LineNumber(), 0u);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_EQ(reader.LineNumber(), 1u);
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_EQ(reader.LineNumber(), 2u);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "three");
  EXPECT_EQ(reader.LineNumber(), 3u);
  // The end is known as soon as the last line is read, without a failing read first.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_TRUE(line.empty());
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
}

TEST(LineReader, AtEndAfterTheLastLineEnd) {
  ScratchDir dir;
  std::string path = dir.File("ended.txt");
  WriteBytes(path, "one\r\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  // Nothing follows the CR LF, so the end is reached and no empty line is still to come.
  EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, EmptyFileIsAtEnd) {
  ScratchDir dir;
  std::string path = dir.File("empty.txt");
  WriteBytes(path, "");
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_TRUE(reader.AtEnd());
  // Set to a text first, so that the check below shows the failed read clearing it.
  std::string_view line = "x";
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(reader.LineNumber(), 0u);
}

TEST(LineReader, LineNumbersCountPast65535) {
  std::string bytes;
  // 70000 empty lines and "last" make 70001; a 16-bit count would have wrapped to 4465.
  for (int i = 0; i < 70000; ++i) bytes += "\n";
  bytes += "last\n";
  ScratchDir dir;
  std::string path = dir.File("many.txt");
  WriteBytes(path, bytes);
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::string_view line;
  while (reader.ReadLine(line) && line != "last") {
  }
  EXPECT_EQ(line, "last");
  EXPECT_EQ(reader.LineNumber(), 70001u);
}

TEST(LineReader, SkipLines) {
  ScratchDir dir;
  std::string path = dir.File("skip.txt");
  WriteBytes(path, "1\r\n2\r\n3\r\n4\r\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_TRUE(reader.SkipLines(2));
  EXPECT_EQ(reader.LineNumber(), 2u);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "3");
  // Only line "4" is left, so skipping five fails and leaves the reader at the end.
  EXPECT_FALSE(reader.SkipLines(5));
  EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, ReopenStartsAtTheFirstLine) {
  ScratchDir dir;
  std::string path = dir.File("again.txt");
  WriteBytes(path, "first\nsecond\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  ASSERT_TRUE(reader.ReadLine(line));
  // Opened again without Close and after the last line: the position and the line number must both
  // start afresh.
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.LineNumber(), 0u);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "first");
  EXPECT_EQ(reader.LineNumber(), 1u);
  EXPECT_EQ(reader.FileName(), path);
}

TEST(LineReader, OpensTheWholeName) {
  ScratchDir dir;
  // This file must exist for the last check to count: a name cut at its NUL would find it and
  // open.
  WriteBytes(dir.File("in.txt"), "first\r\n");
  LineReader reader;
#ifndef _WIN32  // Windows takes longer paths only in its own prefixed form
  const std::string longName = dir.File(path_forms::LongNameFor("in.txt"));
  ASSERT_TRUE(reader.Open(longName));
  EXPECT_EQ(reader.FileName(), longName);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "first");
#endif
  // Not the file its start names: the system would end the name at the NUL.
  EXPECT_FALSE(reader.Open(dir.File("in.txt") + std::string(1, '\0') + ".bak"));
}

TEST(LineReader, MissingFileDoesNotOpen) {
  ScratchDir dir;
  LineReader reader;
  EXPECT_FALSE(reader.Open(dir.File("absent.txt")));
  EXPECT_FALSE(reader.IsOpen());
}

TEST(LineReader, UnreadableFileIsNoSilentSuccess) {
  // A folder opens on this system but cannot be read.
  ScratchDir dir;
  LineReader reader;
  // Where the system refuses to open a folder there is nothing to read, and the test ends here.
  if (!reader.Open(dir.path().string())) return;
  std::string_view line;
  // A plain false would look like the end of an empty file, so the failed read has to throw.
  EXPECT_THROW(reader.ReadLine(line), scenery::FileReadError);
}

TEST(LineReader, CloseAndReadAnother) {
  ScratchDir dir;
  WriteBytes(dir.File("a.txt"), "a\n");
  WriteBytes(dir.File("b.txt"), "b\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(dir.File("a.txt")));
  // The closed reader can be used again: the next Open must read from b.txt, with nothing left of
  // a.txt.
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  ASSERT_TRUE(reader.Open(dir.File("b.txt")));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "b");
}

}  // namespace
