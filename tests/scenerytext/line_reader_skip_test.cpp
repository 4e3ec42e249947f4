// LineReader::ReadLineWith must find the same lines, with the same line
// numbers, as reading every line and testing it; the bulk skipping inside the
// buffer is checked against that plain loop on files built to put line ends,
// Ctrl-Z and the searched word at and across the ends of the read buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "line_reader.h"
#include "test_support.h"

namespace {

using scenery::LineReader;
using Place = scenery::WordPlace;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

constexpr std::size_t kBuffer = LineReader::kBufferSize;

struct Found {
  std::string line;
  std::uint64_t lineNumber;
  bool operator==(const Found&) const = default;
};

bool Holds(std::string_view line, std::string_view word, Place place) {
  if (place == Place::AtStart) return line.substr(0, word.size()) == word;
  return line.find(word) != std::string_view::npos;
}

// The lines holding the word, found by the reader's bulk search. Between two
// searches `linesAfter` lines are read one by one, as the scans do.
std::vector<Found> Search(const std::string& path, std::string_view word, Place place,
                          int linesAfter, bool plain) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<Found> found;
  std::string_view line;
  for (;;) {
    bool got = false;
    if (plain) {
      while (reader.ReadLine(line)) {
        if (Holds(line, word, place)) {
          got = true;
          break;
        }
      }
    } else {
      got = reader.ReadLineWith(word, place, line);
    }
    if (!got) break;
    found.push_back({std::string(line), reader.LineNumber()});
    reader.SkipLines(linesAfter);
    if (found.size() > 100000) break;  // a search that never ends
  }
  EXPECT_TRUE(line.empty());
  EXPECT_TRUE(reader.AtEnd());
  return found;
}

void ExpectSameAsPlain(const std::string& bytes, std::string_view word, Place place) {
  ScratchDir dir;
  std::string path = dir.File("drawing.dxf");
  WriteBytes(path, bytes);
  for (int linesAfter : {0, 1, 4}) {
    std::vector<Found> plain = Search(path, word, place, linesAfter, true);
    std::vector<Found> bulk = Search(path, word, place, linesAfter, false);
    ASSERT_EQ(bulk, plain) << "word " << word << ", lines read after each " << linesAfter;
  }
}

// Pieces that matter to the search: every kind of line end, the words and
// their near misses, lines longer than a kept line, and the end-of-file mark.
const std::vector<std::string> kPieces = {"\r\n",
                                          "\n",
                                          "\r",
                                          "\r\n",
                                          "\n",
                                          "POLYLINE",
                                          "LINE",
                                          "VERTEX",
                                          "POLYLIN",
                                          "LIN",
                                          "P",
                                          "L",
                                          "  0",
                                          " 10",
                                          "12.5",
                                          "4",
                                          "SEQEND",
                                          "xLINE",
                                          "APOLYLINE",
                                          std::string(240, 'a'),
                                          std::string(300, 'b'),
                                          "\n\r",
                                          "\r\r\n"};

std::string RandomDrawing(std::mt19937& random, std::size_t size, bool withCtrlZ) {
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
  std::string bytes;
  while (bytes.size() < size) bytes += kPieces[pick(random)];
  if (withCtrlZ) {
    std::uniform_int_distribution<std::size_t> where(0, bytes.size() - 1);
    bytes[where(random)] = '\x1a';
  }
  return bytes;
}

using SearchCase = std::tuple<std::string, Place>;

class BulkSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(BulkSearch, FindsWhatThePlainLoopFinds) {
  const auto& [word, place] = GetParam();
  std::mt19937 random(20261222);
  for (int round = 0; round < 12; ++round) {
    std::string bytes = RandomDrawing(random, 3 * kBuffer + 1000, round % 3 == 2);
    ExpectSameAsPlain(bytes, word, place);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Words, BulkSearch,
                         ::testing::Values(SearchCase{"POLYLINE", Place::Anywhere},
                                           SearchCase{"LINE", Place::AtStart},
                                           SearchCase{"VERTEX", Place::Anywhere},
                                           SearchCase{"LINE", Place::Anywhere}));

// Placed cases at the buffer's end: the word split by it, a CR before it with
// its LF after it, and the word just past the kept 255 characters.
TEST(BulkSearchAtEdges, PlacedAtTheEndOfTheBuffer) {
  struct Placed {
    std::size_t at;  // where the piece starts
    std::string piece;
  };
  const std::vector<Placed> cases = {
      {kBuffer - 4, "POLYLINE\r\n"}, {kBuffer - 1, "\r\nPOLYLINE\r\n"},
      {kBuffer - 1, "\rPOLYLINE\n"}, {kBuffer - 2, "\r\nLINE\r\n"},
      {kBuffer, "LINE\r\n"},         {kBuffer - 3, "LINE\r\n"},
      {kBuffer - 1, "\r"},           {kBuffer - 8, "POLYLINE"},
  };
  for (const Placed& placed : cases) {
    std::string bytes(kBuffer * 2, 'x');
    for (std::size_t i = 100; i < bytes.size(); i += 101) bytes[i] = '\n';
    bytes.replace(placed.at, placed.piece.size(), placed.piece);
    SCOPED_TRACE(placed.at);
    ExpectSameAsPlain(bytes, "POLYLINE", Place::Anywhere);
    ExpectSameAsPlain(bytes, "LINE", Place::AtStart);
  }
}

TEST(BulkSearchAtEdges, WordBeyondTheKeptPartOfALongLine) {
  std::string within = std::string(247, 'a') + "POLYLINE\n";  // ends at 255
  std::string beyond = std::string(248, 'a') + "POLYLINE\n";  // ends at 256
  ExpectSameAsPlain(within + beyond + within, "POLYLINE", Place::Anywhere);
  ScratchDir dir;
  std::string path = dir.File("long.dxf");
  WriteBytes(path, within + beyond + within);
  std::vector<Found> found = Search(path, "POLYLINE", Place::Anywhere, 0, false);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].lineNumber, 1u);
  EXPECT_EQ(found[1].lineNumber, 3u);
}

}  // namespace
