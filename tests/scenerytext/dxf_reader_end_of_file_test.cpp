// DxfReader at the edges of the file: a drawing that ends inside an entity,
// Ctrl-Z, every line-end style, and rewinding.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dxf_reader.h"
#include "dxf_test_sink.h"
#include "test_support.h"

namespace {

using namespace dxf_test;
using testing_support::DxfDrawing;
using testing_support::DxfLine;
using testing_support::DxfPolyline;
using testing_support::Lines;

// Feeds the reader drawings that stop early, change their line ends or are scanned again, and
// compares the recorded events. This constant opens an ENTITIES section without closing it, so
// that an entity cut by FirstLines is the last thing in the file. What was complete before the cut
// has to be reported, and a polyline that was begun has to be ended. The rewind tests use a
// DxfReader directly, because its position carries over from one scan to the next.
const std::string kSectionStart = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"});

// The first `count` lines of a CR LF text, the last one with or without its
// line end.
std::string FirstLines(const std::string& text, std::size_t count, bool lastLineEnd) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    at = text.find("\r\n", at);
    // A count beyond the last line end returns the whole text, whatever lastLineEnd says.
    if (at == std::string::npos) return text;
    at += 2;
  }
  std::string cut = text.substr(0, at);
  // Drops the CR LF of the last line kept. The size check covers a count of 0, where there is
  // nothing to drop.
  if (!lastLineEnd && cut.size() >= 2) cut.resize(cut.size() - 2);
  return cut;
}

TEST(DxfEndOfFile, InsideASelectedPolyline) {
  // Line indexes in the polyline: key 4, first VERTEX 16, its X 22 and Y 24,
  // second VERTEX 28, its X 34 and Y 36, SEQEND 40.
  const std::string polyline = DxfPolyline("4", {{"1", "2"}, {"3", "4"}});
  const Events none;
  const Events empty = {Begin(), End()};
  const Events one = {Begin(), Vertex(1, 2), End()};
  const Events two = {Begin(), Vertex(1, 2), Vertex(3, 4), End()};
  // A count of n keeps the lines with indexes 0 to n - 1. With 16 lines the VERTEX at index 16 is
  // missing and nothing is reported; with 17 it is there, and the polyline begins and ends empty.
  // With 24 the first vertex has X but no Y and is left out; with 25 it is complete.
  const std::vector<std::pair<std::size_t, Events>> cases = {
      {1, none},   {4, none},   {5, none},   {10, none}, {16, none}, {17, empty},
      {22, empty}, {23, empty}, {24, empty}, {25, one},  {26, one},  {28, one},
      {29, one},   {35, one},   {36, one},   {37, two},  {40, two},  {41, two},
  };
  for (const auto& [count, expected] : cases) {
    // Both forms must give the same events: a last line counts in full even without its line end.
    for (bool lineEnd : {true, false}) {
      std::string drawing = kSectionStart + FirstLines(polyline, count, lineEnd);
      EXPECT_EQ(Polylines(drawing, "4"), expected) << count << " lines, line end " << lineEnd;
    }
  }
}

TEST(DxfEndOfFile, EarlierPolylinesStayReported) {
  const std::string polyline = DxfPolyline("4", {{"5", "6"}});
  // The first polyline's text ends with the group code 0 line, so the cut one can follow directly
  // with its name.
  const std::string before = kSectionStart + DxfPolyline("4", {{"1", "2"}});
  // Cut before its VERTEX line: nothing for the second polyline.
  EXPECT_EQ(Polylines(before + FirstLines(polyline, 16, true), "4"),
            (Events{Begin(), Vertex(1, 2), End()}));
  // Cut after its VERTEX line: it is begun and closed off with no vertex.
  EXPECT_EQ(Polylines(before + FirstLines(polyline, 20, true), "4"),
            (Events{Begin(), Vertex(1, 2), End(), Begin(), End()}));
}

TEST(DxfEndOfFile, WhileSearchingPastSeqend) {
  // Selected, no VERTEX before its SEQEND, and no VERTEX after it either.
  std::string drawing = DxfDrawing(DxfPolyline("4", {}) + DxfLine("1", "1", "2", "3", "4"));
  // Not even an empty Begin and End pair: a polyline is begun at its first VERTEX line, not when
  // its key matches.
  EXPECT_TRUE(Polylines(drawing, "4").empty());
}

TEST(DxfEndOfFile, InsideASelectedLine) {
  // Line indexes in the entity: key 4, X1 6, Y1 8, X2 12, Y2 14.
  const std::string line = DxfLine("4", "1", "2", "3", "4");
  // Unlike a vertex, a line is reported as soon as its key has been read, and coordinates the file
  // no longer holds stay 0. Five lines reach the key at index 4 and give all zeros; 14 lines reach
  // only the group code of Y2, so Y2 is still 0; 15 bring its value.
  const std::vector<std::pair<std::size_t, Events>> cases = {
      {1, {}},
      {4, {}},
      {5, {Segment(0, 0, 0, 0)}},
      {7, {Segment(1, 0, 0, 0)}},
      {9, {Segment(1, 2, 0, 0)}},
      {13, {Segment(1, 2, 3, 0)}},
      {14, {Segment(1, 2, 3, 0)}},
      {15, {Segment(1, 2, 3, 4)}},
      {17, {Segment(1, 2, 3, 4)}},
  };
  for (const auto& [count, expected] : cases) {
    for (bool lineEnd : {true, false}) {
      std::string drawing = kSectionStart + FirstLines(line, count, lineEnd);
      EXPECT_EQ(LineEntities(drawing, "4"), expected) << count << " lines, line end " << lineEnd;
    }
  }
}

TEST(DxfEndOfFile, EmptyAndNameOnlyDrawings) {
  // A bare entity name has no key line after it, so it can't be selected. The last text is a lone
  // Ctrl-Z, which leaves the drawing empty.
  for (const std::string& bytes : {std::string(), std::string("LINE"), std::string("POLYLINE"),
                                   std::string("\r\n\r\n"), std::string("\x1a")}) {
    EXPECT_TRUE(LineEntities(bytes, "4").empty());
    EXPECT_TRUE(Polylines(bytes, "4").empty());
  }
}

TEST(DxfEndOfFile, CtrlZEndsTheDrawing) {
  // Ctrl-Z stands at the start of a line here, right after the first entity's closing group code.
  // The line and polyline behind it both carry the wanted key, so they would show up if reading
  // went on.
  std::string drawing =
      DxfDrawing(DxfLine("4", "1", "2", "3", "4") + "\x1a" + DxfLine("4", "5", "6", "7", "8") +
                 DxfPolyline("4", {{"1", "2"}}));
  EXPECT_EQ(LineEntities(drawing, "4"), Events{Segment(1, 2, 3, 4)});
  EXPECT_TRUE(Polylines(drawing, "4").empty());
}

TEST(DxfEndOfFile, CtrlZInsideEntities) {
  std::string line = DxfLine("4", "1", "2", "3", "4");
  // Lands at the end of the first Z value, ahead of its CR LF. X1 and Y1 have been read by then,
  // and X2 and Y2 stay 0 as in a file cut at that place.
  line.insert(line.find("\r\n 11"), "\x1a");
  EXPECT_EQ(LineEntities(kSectionStart + line, "4"), Events{Segment(1, 2, 0, 0)});

  std::string polyline = DxfPolyline("4", {{"1", "2"}, {"3", "4"}});
  // rfind picks the second VERTEX, and 6 is the length of that word. The first vertex is kept, and
  // the polyline is ended without the second.
  polyline.insert(polyline.rfind("VERTEX") + 6, "\x1a");
  EXPECT_EQ(Polylines(kSectionStart + polyline, "4"), (Events{Begin(), Vertex(1, 2), End()}));
}

std::string WithLineEnds(const std::string& crlf, const std::vector<std::string>& ends) {
  std::string out;
  std::size_t at = 0;
  std::size_t index = 0;
  for (;;) {
    std::size_t next = crlf.find("\r\n", at);
    if (next == std::string::npos) break;
    out += crlf.substr(at, next - at) + ends[index++ % ends.size()];
    at = next + 2;
  }
  // Text after the last line end is kept as it is.
  return out + crlf.substr(at);
}

TEST(DxfLineEnds, EveryStyleReadsTheSame) {
  const std::string drawing = DxfDrawing(
      DxfPolyline("4", {{"1.5", "2"}, {"-3", "4E1"}}) + DxfLine("4", "10", "20", "30", "40") +
      DxfPolyline("1", {{"7", "8"}}) + DxfLine("5", "-1", "-2", "-3", "-4"));
  const Events polylines = {Begin(), Vertex(1.5, 2), Vertex(-3, 40), End()};
  const Events lines = {Segment(10, 20, 30, 40)};
  const std::vector<std::vector<std::string>> styles = {
      {"\r\n"}, {"\n"}, {"\r"}, {"\r\n", "\n"}, {"\r", "\n", "\r\n"}};
  for (const auto& style : styles) {
    std::string bytes = WithLineEnds(drawing, style);
    EXPECT_EQ(Polylines(bytes, "4"), polylines) << style.size() << " " << style[0].size();
    EXPECT_EQ(LineEntities(bytes, "4"), lines) << style.size() << " " << style[0].size();
    // This line comes last in the drawing, so it also shows that mixed line ends don't shift the
    // count on the way there.
    EXPECT_EQ(LineEntities(bytes, "5"), Events{Segment(-1, -2, -3, -4)});
  }
}

// Each scan runs to the end of the drawing, so every pass needs a rewind before both of its scans.
// Repeating the passes shows that rewinding works more than once on the same reader.
TEST(DxfRewind, RereadsFromTheFirstLine) {
  testing_support::ScratchDir dir;
  std::string path = dir.File("rewind.dxf");
  testing_support::WriteBytes(
      path, DxfDrawing(DxfLine("4", "1", "2", "3", "4") + DxfPolyline("4", {{"5", "6"}})));
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path));
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(scenery::RewindDxf(reader));
    // The number is that of the line last read, so it is 0 after a rewind and 1 after the first
    // ReadLine.
    EXPECT_EQ(reader.Lines().LineNumber(), 0u);
    RecordingSink lines;
    scenery::ScanLineEntities(reader, "4", lines);
    EXPECT_EQ(lines.events, Events{Segment(1, 2, 3, 4)});
    ASSERT_TRUE(scenery::RewindDxf(reader));
    RecordingSink polylines;
    scenery::ScanPolylines(reader, "4", polylines);
    EXPECT_EQ(polylines.events, (Events{Begin(), Vertex(5, 6), End()}));
  }
  // Rewinding halfway through starts again at line 1.
  ASSERT_TRUE(scenery::RewindDxf(reader));
  std::string_view line;
  // Stops inside the first entity, so this rewind starts from the middle of the drawing and not
  // from its end.
  ASSERT_TRUE(reader.Lines().SkipLines(7));
  ASSERT_TRUE(scenery::RewindDxf(reader));
  ASSERT_TRUE(reader.Lines().ReadLine(line));
  EXPECT_EQ(line, "  0");
  EXPECT_EQ(reader.Lines().LineNumber(), 1u);
  ASSERT_TRUE(reader.Lines().ReadLine(line));
  EXPECT_EQ(line, "SECTION");
}

// Rewinding depends on the file still being at its path, so it can fail after a successful Open,
// and callers have to check its result.
TEST(DxfRewind, FailsOnceTheDrawingIsGone) {
  testing_support::ScratchDir dir;
  std::string path = dir.File("gone.dxf");
  testing_support::WriteBytes(path, DxfDrawing(DxfLine("4", "1", "2", "3", "4")));
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path));
  ASSERT_TRUE(scenery::RewindDxf(reader));
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_FALSE(scenery::RewindDxf(reader));
}

TEST(DxfRewind, ScanAfterTheEndFindsNothing) {
  testing_support::ScratchDir dir;
  std::string path = dir.File("twice.dxf");
  testing_support::WriteBytes(path, DxfDrawing(DxfLine("4", "1", "2", "3", "4")));
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path));
  RecordingSink first;
  // Scanning straight after Open needs no rewind.
  scenery::ScanLineEntities(reader, "4", first);
  EXPECT_EQ(first.events.size(), 1u);
  RecordingSink second;
  // With no rewind in between, the second scan starts at the end and returns quietly with no
  // events. Forgetting RewindDxf therefore looks just like a drawing without matches.
  scenery::ScanLineEntities(reader, "4", second);
  EXPECT_TRUE(second.events.empty());
}

}  // namespace
