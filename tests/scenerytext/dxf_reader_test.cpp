// DxfReader: which lines start an entity, which key lines select it, and how
// the fixed layouts of POLYLINE/VERTEX/SEQEND and LINE are counted.
#include "dxf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_test_sink.h"
#include "test_support.h"

namespace {

using namespace dxf_test;
using testing_support::DxfDrawing;
using testing_support::DxfLine;
using testing_support::DxfPolyline;
using testing_support::Lines;

// The same entity with its first line replaced.
std::string Renamed(std::string entity, std::string_view name) {
  // Everything from the first CR LF on is kept, so only the name changes and the line count stays
  // the same. `entity` must hold a CR LF: without one, substr would throw std::out_of_range.
  return std::string(name) + entity.substr(entity.find("\r\n"));
}

TEST(DxfKeyLine, MatchingOnLineEntities) {
  // Blanks and tabs before the key are passed over, but whatever follows it counts: "  4" selects,
  // "4 " and "44" do not. The comparison is of text, not of numbers, so "04" and "4.0" do not
  // match "4" either.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"4", true},    {"  4", true}, {"\t4", true},  {" \t 4", true}, {"\t\t\t4", true},
      {"4 ", false},  {"04", false}, {"4\t", false}, {"", false},     {"44", false},
      {" 4 ", false}, {"40", false}, {"+4", false},  {"4.0", false},
  };
  for (const auto& [keyLine, selected] : cases) {
    Events events = LineEntities(DxfDrawing(DxfLine(keyLine, "1", "2", "3", "4")), "4");
    Events expected;
    if (selected) expected.push_back(Segment(1, 2, 3, 4));
    EXPECT_EQ(events, expected) << "key line '" << keyLine << "'";
  }
}

TEST(DxfKeyLine, MatchingOnPolylines) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"4", true}, {"   4", true}, {"\t 4", true}, {"4 ", false}, {"04", false}, {"", false},
  };
  for (const auto& [keyLine, selected] : cases) {
    Events events = Polylines(DxfDrawing(DxfPolyline(keyLine, {{"1", "2"}, {"3", "4"}})), "4");
    Events expected;
    if (selected) expected = {Begin(), Vertex(1, 2), Vertex(3, 4), End()};
    EXPECT_EQ(events, expected) << "key line '" << keyLine << "'";
  }
}

TEST(DxfKeyLine, LetterCaseCounts) {
  std::string drawing = DxfDrawing(DxfLine("Taxi", "1", "2", "3", "4"));
  EXPECT_EQ(LineEntities(drawing, "Taxi"), Events{Segment(1, 2, 3, 4)});
  EXPECT_TRUE(LineEntities(drawing, "TAXI").empty());
  EXPECT_TRUE(LineEntities(drawing, "taxi").empty());
}

TEST(DxfLineName, FirstFourCharactersReadLine) {
  // The name is compared from its first character: "LINETYPE" passes on its first four letters,
  // while " LINE" and "POLYLINE" hold LINE further on and fail.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"LINE", true},   {"LINETYPE", true}, {"LINE  ", true},      {"LINES", true},
      {" LINE", false}, {"\tLINE", false},  {"LIN", false},        {"POLYLINE", false},
      {"line", false},  {"Line", false},    {"LWPOLYLINE", false}, {"XLINE", false},
  };
  for (const auto& [name, selected] : cases) {
    std::string drawing = DxfDrawing(Renamed(DxfLine("4", "1", "2", "3", "4"), name));
    Events expected;
    if (selected) expected.push_back(Segment(1, 2, 3, 4));
    EXPECT_EQ(LineEntities(drawing, "4"), expected) << "name line '" << name << "'";
  }
}

TEST(DxfPolylineName, ContainsPolyline) {
  // Here the name may stand anywhere in the line, so "LWPOLYLINE" and "xPOLYLINEx" count, but its
  // letters must be unbroken and in capitals.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"POLYLINE", true},  {"LWPOLYLINE", true}, {"  POLYLINE", true}, {"xPOLYLINEx", true},
      {"polyline", false}, {"POLY LINE", false}, {"POLYLIN", false},   {"LINE", false},
  };
  for (const auto& [name, selected] : cases) {
    std::string drawing = DxfDrawing(Renamed(DxfPolyline("4", {{"5", "6"}}), name));
    Events expected;
    if (selected) expected = {Begin(), Vertex(5, 6), End()};
    EXPECT_EQ(Polylines(drawing, "4"), expected) << "name line '" << name << "'";
  }
}

TEST(DxfPolylines, OtherKeysArePassedOver) {
  std::string drawing = DxfDrawing(DxfPolyline("1", {{"1", "2"}, {"3", "4"}}) +
                                   DxfPolyline("4", {{"5", "6"}}) + DxfPolyline("2", {{"7", "8"}}));
  EXPECT_EQ(Polylines(drawing, "4"), (Events{Begin(), Vertex(5, 6), End()}));
  EXPECT_EQ(Polylines(drawing, "1"), (Events{Begin(), Vertex(1, 2), Vertex(3, 4), End()}));
  EXPECT_EQ(Polylines(drawing, "2"), (Events{Begin(), Vertex(7, 8), End()}));
  EXPECT_TRUE(Polylines(drawing, "3").empty());
}

TEST(DxfPolylines, ManyVerticesInFileOrder) {
  std::vector<std::pair<std::string, std::string>> vertices;
  Events expected = {Begin()};
  for (int i = 0; i < 50; ++i) {
    vertices.emplace_back(std::to_string(i), std::to_string(-i * 10));
    expected.push_back(Vertex(i, -i * 10));
  }
  expected.push_back(End());
  EXPECT_EQ(Polylines(DxfDrawing(DxfPolyline("4", vertices)), "4"), expected);
}

TEST(DxfPolylines, VertexSearchRunsPastSeqend) {
  // The first polyline has no VERTEX: the vertices of the next one are taken
  // for it, and the scan goes on after that one's SEQEND.
  std::string drawing =
      DxfDrawing(DxfPolyline("4", {}) + DxfPolyline("1", {{"5", "6"}, {"7", "8"}}) +
                 DxfPolyline("4", {{"9", "10"}}));
  // With key "4" the first header is paired with the vertices of the second polyline, whose own
  // header is not examined, and the scan resumes at the third. With key "1" the first header is
  // not selected, so the second polyline keeps its vertices.
  EXPECT_EQ(Polylines(drawing, "4"),
            (Events{Begin(), Vertex(5, 6), Vertex(7, 8), End(), Begin(), Vertex(9, 10), End()}));
  EXPECT_EQ(Polylines(drawing, "1"), (Events{Begin(), Vertex(5, 6), Vertex(7, 8), End()}));
}

// Records when a key matched, ahead of the first VERTEX line.
struct SelectionSink : RecordingSink {
  // 'K' is a kind that only this sink raises; its coordinates stay 0, and it prints as the bare
  // letter.
  void OnPolylineSelected() override { events.push_back({'K'}); }
};

TEST(DxfPolylines, SelectionIsRaisedWhenTheKeyMatches) {
  testing_support::ScratchDir dir;
  std::string path = dir.File("drawing.dxf");
  // The second polyline ends the drawing before its first VERTEX line.
  testing_support::WriteBytes(
      path, DxfPolyline("4", {{"1", "2"}}) + Lines({"POLYLINE", "  5", "1F", "  8", "4", "  0"}));
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path));
  SelectionSink sink;
  scenery::ScanPolylines(reader, "4", sink);
  // The final 'K' has no Begin after it: the key is matched in the header, but Begin waits for the
  // first VERTEX line, which this drawing does not reach.
  EXPECT_EQ(sink.events, (Events{{'K'}, Begin(), Vertex(1, 2), End(), {'K'}}));
}

TEST(DxfPolylines, LineAfterLastVertexIsTakenAsVertex) {
  std::string entities =
      Lines({"POLYLINE", "  5", "1F", "  8", "4", " 66", "1", "  0",
             // vertex 1, twelve lines
             "VERTEX", "  5", "20", "  8", "4", " 10", "1", " 20", "2", " 30", "0.0", "  0",
             // not SEQEND: read as the next vertex
             "POLYLINE", "a", "b", "c", "d", "e", "11", "f", "12", "g", "h", "i",
             // the polyline's end
             "SEQEND", "  5", "21", "  8", "4", "  0"});
  // A vertex takes twelve lines, with x on the seventh and y on the ninth, whatever its first line
  // says unless that holds SEQEND. In the block that starts with POLYLINE those two lines are "11"
  // and "12", hence Vertex(11, 12).
  EXPECT_EQ(Polylines(DxfDrawing(entities), "4"),
            (Events{Begin(), Vertex(1, 2), Vertex(11, 12), End()}));
}

TEST(DxfPolylines, SeqendAnywhereInTheLineEnds) {
  std::string polyline = DxfPolyline("4", {{"1", "2"}});
  std::size_t at = polyline.find("SEQEND");
  polyline.replace(at, 6, "xxSEQENDyy");
  EXPECT_EQ(Polylines(DxfDrawing(polyline), "4"), (Events{Begin(), Vertex(1, 2), End()}));
}

TEST(DxfPolylines, VertexAnywhereInTheLineStartsTheVertices) {
  std::string polyline = DxfPolyline("4", {{"1", "2"}});
  polyline.replace(polyline.find("VERTEX"), 6, "  VERTEXES");
  EXPECT_EQ(Polylines(DxfDrawing(polyline), "4"), (Events{Begin(), Vertex(1, 2), End()}));
}

TEST(DxfLines, SeveralInFileOrder) {
  std::string drawing =
      DxfDrawing(DxfLine("1", "1", "2", "3", "4") + DxfLine("4", "5", "6", "7", "8") +
                 DxfLine("1", "-1", "-2", "-3", "-4"));
  EXPECT_EQ(LineEntities(drawing, "1"), (Events{Segment(1, 2, 3, 4), Segment(-1, -2, -3, -4)}));
  EXPECT_EQ(LineEntities(drawing, "4"), (Events{Segment(5, 6, 7, 8)}));
  EXPECT_TRUE(LineEntities(drawing, "5").empty());
}

TEST(DxfLines, LinetypeCountsAsLine) {
  std::string entity = Renamed(DxfLine("4", "1", "2", "3", "4"), "LINETYPE");
  EXPECT_EQ(LineEntities(DxfDrawing(entity), "4"), Events{Segment(1, 2, 3, 4)});
}

TEST(DxfLines, FourLinesOfAnUnselectedEntityAreNotExaminedAgain) {
  // The second LINE stands inside the first one's four lines; were it
  // examined, its key line "4" would select it.
  std::string entities = Lines({"LINE", "LINE", "a", "b", "9", "4", " 10", "1", " 20", "2", " 30",
                                "0.0", " 11", "3", " 21", "4", " 31", "0.0", "  0"});
  // The key is the fourth line after the name. For the first LINE that is "9"; for the one inside
  // it, it would be "4". After a mismatch the scan goes on behind those four lines, so the inner
  // name is not tested.
  EXPECT_TRUE(LineEntities(DxfDrawing(entities), "4").empty());
}

TEST(DxfLines, SelectedEntityLinesAreNotExamined) {
  // Lines 15 and 16 of a selected entity read LINE; they are skipped.
  std::string entities = Lines({"LINE", "  5", "2A", "  8", "4", " 10", "1", " 20", "2", " 30",
                                "0.0", " 11", "3", " 21", "4", "LINE", "LINE", "  0"});
  entities += DxfLine("4", "5", "6", "7", "8");
  EXPECT_EQ(LineEntities(DxfDrawing(entities), "4"),
            (Events{Segment(1, 2, 3, 4), Segment(5, 6, 7, 8)}));
}

TEST(DxfKeys, SameKeySelectsPolylinesAndLinesForDifferentFeatures) {
  std::string drawing =
      DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "4"}}) + DxfLine("4", "10", "20", "30", "40"));
  EXPECT_EQ(Polylines(drawing, "4"), (Events{Begin(), Vertex(1, 2), Vertex(3, 4), End()}));
  EXPECT_EQ(LineEntities(drawing, "4"), Events{Segment(10, 20, 30, 40)});
}

TEST(DxfLines, PolylineNameLinesDoNotStartLines) {
  // A polyline's header could be read as a LINE if its name started with LINE.
  std::string drawing = DxfDrawing(DxfPolyline("4", {{"1", "2"}}));
  // LINE begins at the fifth character of "POLYLINE", so the LINE scan passes over it; the other
  // way round, "LINE" does not contain POLYLINE.
  EXPECT_TRUE(LineEntities(drawing, "4").empty());
  std::string lines = DxfDrawing(DxfLine("4", "1", "2", "3", "4"));
  EXPECT_TRUE(Polylines(lines, "4").empty());
}

TEST(DxfLines, OverlongLineCountsAsOneLine) {
  // A handle line of 300 characters is cut, not split into two lines.
  std::string entities = Lines({"LINE", "  5", std::string(300, 'F'), "  8", "4", " 10", "1", " 20",
                                "2", " 30", "0.0", " 11", "3", " 21", "4", " 31", "0.0", "  0"});
  // If the rest of the long handle counted as another line, the fourth line after the name would
  // be "  8" instead of "4", and the entity would not be selected.
  EXPECT_EQ(LineEntities(DxfDrawing(entities), "4"), Events{Segment(1, 2, 3, 4)});
}

TEST(DxfKeyLine, OnlyTheFirst255CharactersCount) {
  const std::string key(255, 'k');
  std::string drawing = DxfDrawing(DxfLine(key + "extra", "1", "2", "3", "4"));
  // The key line has 260 characters; the last five, "extra", are cut off before the comparison,
  // which leaves exactly the 255 of `key`.
  EXPECT_EQ(LineEntities(drawing, key), Events{Segment(1, 2, 3, 4)});
}

TEST(DxfReader, OpenMissingDrawingFails) {
  testing_support::ScratchDir dir;
  scenery::DxfReader reader;
  EXPECT_FALSE(reader.Open(dir.File("absent.dxf")));
}

}  // namespace

namespace {

// Records the line of every selected entity's name as the reader gives it.
class EntityLineSink : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  // The sink keeps a reference, so `reader` must outlive it and must be the one passed to the
  // scan; another reader would report its own lines.
  explicit EntityLineSink(scenery::DxfReader& reader) : reader_(reader) {}
  // Asked for during the callback, so that the answer belongs to the entity just selected.
  void OnPolylineSelected() override { lines.push_back(scenery::SelectedEntityLine(reader_)); }
  void OnPolylineBegin() override {}
  void OnVertex(double, double) override {}
  void OnPolylineEnd() override {}
  void OnLineSelected() override { lines.push_back(scenery::SelectedEntityLine(reader_)); }
  void OnSegment(double, double, double, double) override {}
  std::vector<std::uint64_t> lines;

 private:
  scenery::DxfReader& reader_;
};

// Lines begun in `text` so far: a CR LF, a lone CR and a lone LF each end one.
std::uint64_t LinesIn(std::string_view text) {
  std::uint64_t ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In a CR LF pair the CR is passed over and the LF counted, so "a\r\nb\r" gives 2. The size
    // check comes first, so that a CR at the end of the text does not lead to a read past it.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

std::string WithLineEnds(std::string text, std::string_view ending) {
  std::string result;
  // Only text closed by a CR LF is copied; anything after the last one would be dropped, so `text`
  // must end with a CR LF. With the ending "\n", "A\r\nB\r\n" becomes "A\nB\n".
  for (std::size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos;
       at = next + 2) {
    result.append(text, at, next - at).append(ending);
  }
  return result;
}

// Each selected entity names the line of its name, also behind long runs of
// other entities that the scans pass over in bulk, across the ends of the
// read buffer, with every kind of line end.
TEST(DxfSelectedEntityLine, NamesTheLineOfEachSelectedEntity) {
  std::string drawing = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"});
  std::vector<std::uint64_t> polylines;
  std::vector<std::uint64_t> lines;
  const std::string_view endings[] = {"\r\n", "\n", "\r"};
  for (int run = 0; run < 6; ++run) {
    const std::string other = WithLineEnds(
        DxfLine("9", "1.5", "2.5", "3.5", "4.5") + DxfPolyline("WALLS", {{"0", "0"}, {"1", "1"}}),
        endings[run % 3]);
    // Run 0 adds none of these entities, run 5 adds 2000 pairs. Their keys, "9" and "WALLS", match
    // neither scan below, so they only move the line count on.
    for (int i = 0; i < 400 * run; ++i) drawing += other;
    lines.push_back(LinesIn(drawing) + 1);
    drawing += DxfLine("1", "10", "20", "30", "40");
    polylines.push_back(LinesIn(drawing) + 1);
    drawing += WithLineEnds(DxfPolyline("4", {{"1", "2"}, {"3", "4"}}), endings[run % 3]);
  }
  drawing += Lines({"ENDSEC", "  0", "EOF"});
  // Guards the test itself: a drawing that fitted into the read buffer would not exercise line
  // counting across refills.
  ASSERT_GT(drawing.size(), 3 * scenery::LineReader::kBufferSize);

  testing_support::ScratchDir dir;
  const std::string path = dir.File("drawing.dxf");
  testing_support::WriteBytes(path, drawing);
  scenery::DxfReader reader;
  ASSERT_TRUE(reader.Open(path));
  EntityLineSink polylineSink(reader);
  scenery::ScanPolylines(reader, "4", polylineSink);
  EXPECT_EQ(polylineSink.lines, polylines);
  // The first scan has read on through the drawing, so the reader must go back to its start, and
  // its line count with it, for the second comparison to hold.
  ASSERT_TRUE(scenery::RewindDxf(reader));
  EntityLineSink lineSink(reader);
  scenery::ScanLineEntities(reader, "1", lineSink);
  EXPECT_EQ(lineSink.lines, lines);
}

}  // namespace
