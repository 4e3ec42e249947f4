// Vertices in the writers' layout and in every way of leaving it (line
// ends, group code texts, blanks, long handles and layers, odd name lines
// after them), read once: every request gets the very records of its own
// scan (fuzz/single_read_compare.h), as values and as whole numbers, and
// wherever the reader's buffer ends inside a vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_reader.h"
#include "entity_scan.h"
#include "fuzz/single_read_compare.h"
#include "fuzz/whole_number_compare.h"
#include "line_reader.h"
#include "test_support.h"

namespace {

using testing_support::DxfDrawing;
using testing_support::DxfPolyline;
using testing_support::Lines;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

constexpr std::size_t kSmallChunks = 2056;

// The lines of a vertex after its VERTEX line, up to its last group code.
std::string VertexBody(std::string_view handle, std::string_view layer, std::string_view x,
                       std::string_view y, std::string_view z = "0.0") {
  return Lines({"  5", handle, "  8", layer, " 10", x, " 20", y, " 30", z, "  0"});
}

const std::string kBody = VertexBody("20", "4", "1234.5", "-77");

// A vertex as it stands, and the name line after it.
struct Layout {
  const char* what;
  std::string body;
  std::string name;
};

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::vector<Layout> Layouts() {
  const std::string longest(32, 'A');
  return {
      {"the writers' layout", kBody, "VERTEX\r\n"},
      {"the last vertex", kBody, "SEQEND\r\n"},
      {"an empty handle, the longest coordinates", VertexBody("", "4", "-1234567.123456", "0.5"),
       "VERTEX\r\n"},
      {"a handle of 31 characters", VertexBody(std::string(31, 'F'), "4", "1", "2"), "VERTEX\r\n"},
      {"a layer of 63 characters", VertexBody("20", std::string(63, 'L'), "1", "2"), "VERTEX\r\n"},
      {"LF alone", Replaced(kBody, "\r\n", "\n"), "VERTEX\r\n"},
      {"LF alone after the handle", Replaced(kBody, "20\r\n", "20\n"), "VERTEX\r\n"},
      {"a lone CR in the handle", Replaced(kBody, "20\r\n", "2\r0\r\n"), "VERTEX\r\n"},
      {"a lone CR in X", Replaced(kBody, "1234.5\r\n", "12\r34.5\r\n"), "VERTEX\r\n"},
      {"a lone CR in Z", Replaced(kBody, "0.0\r\n", "0\r.0\r\n"), "VERTEX\r\n"},
      {"5 for   5", Replaced(kBody, "  5\r\n", "5\r\n"), "VERTEX\r\n"},
      {"8 for   8", Replaced(kBody, "  8\r\n", "8\r\n"), "VERTEX\r\n"},
      {"10 for  10", Replaced(kBody, " 10\r\n", "10\r\n"), "VERTEX\r\n"},
      {"20 for  20", Replaced(kBody, " 20\r\n", "20\r\n"), "VERTEX\r\n"},
      {"30 for  30", Replaced(kBody, " 30\r\n", "30\r\n"), "VERTEX\r\n"},
      {"0 for   0", Replaced(kBody, "  0\r\n", "0\r\n"), "VERTEX\r\n"},
      {"X with a trailing blank", VertexBody("20", "4", "1234.5 ", "-77"), "VERTEX\r\n"},
      {"Y with a leading blank", VertexBody("20", "4", "1234.5", " -77"), "VERTEX\r\n"},
      {"a blank line for X", VertexBody("20", "4", "", "-77"), "VERTEX\r\n"},
      {"a layer of 64 characters", VertexBody("20", std::string(64, 'L'), "1", "2"), "VERTEX\r\n"},
      {"a handle of 32 characters", VertexBody(longest, "4", "1", "2"), "VERTEX\r\n"},
      {"X of 32 characters", VertexBody("20", "4", "1." + std::string(30, '5'), "2"), "VERTEX\r\n"},
      {"Z of 32 characters", VertexBody("20", "4", "1", "2", longest), "VERTEX\r\n"},
      {"VERTEXX next", kBody, "VERTEXX\r\n"},
      {"seqend next", kBody, "seqend\r\n"},
      {"SEQEND and a blank next", kBody, "SEQEND \r\n"},
      {"ENDSEQEND next", kBody, "ENDSEQEND\r\n"},
      {"LF alone after VERTEX", kBody, "VERTEX\n"},
  };
}

// The requests, as they are and taking whole numbers (as tarnook's do).
std::string CompareBothWays(
    const ScratchDir& dir, const std::string& drawing,
    const std::vector<scenery::EntityRequest>& requests = fuzzing::TranslatorRequests()) {
  const std::string path = dir.File("drawing.dxf");
  WriteBytes(path, drawing);
  scenery::DxfReader reader;
  if (!reader.Open(path)) return "the drawing cannot be opened";
  std::string problem =
      fuzzing::CompareSingleRead(reader, drawing, requests, dir.File("out.apt"), kSmallChunks);
  if (!problem.empty()) return problem;
  return fuzzing::CompareWholeNumbers(reader, requests, dir.File("out.apt"), kSmallChunks);
}

// A polyline whose second vertex stands as `layout` gives, followed by a
// vertex in the writers' layout and the polyline's end, between polylines
// in the writers' layout.
std::string DrawingWith(const Layout& layout) {
  const std::string plain = DxfPolyline("4", {{"10", "20"}, {"-30.5", "40"}});
  std::string odd = DxfPolyline("4", {});
  const std::size_t seqend = odd.find("SEQEND");
  odd.insert(seqend, "VERTEX\r\n" + kBody + "VERTEX\r\n" + layout.body + layout.name + kBody);
  return DxfDrawing(plain + odd + DxfPolyline("1", {{"5", "6"}}) + plain);
}

TEST(VertexLayouts, EveryLayoutGivesTheRecordsOfTheScans) {
  ScratchDir dir;
  for (const Layout& layout : Layouts()) {
    EXPECT_EQ(CompareBothWays(dir, DrawingWith(layout)), "") << layout.what;
  }
}

// A polyline longer than the reader's buffer, its vertices in the writers'
// layout, of lengths unlike one another: the buffer ends at each byte of a
// vertex in one drawing or another.
TEST(VertexLayouts, TheBufferEndsAnywhereInAVertex) {
  std::vector<std::pair<std::string, std::string>> vertices;
  std::size_t bytes = 0;
  for (int i = 0; bytes < scenery::LineReader::kBufferSize + 4096; ++i) {
    vertices.push_back({std::to_string(i * 37 % 100000) + "." + std::to_string(i % 7),
                        "-" + std::to_string(i % 1000)});
    bytes += kBody.size() + 8;
  }
  const std::string polyline = DxfPolyline("2", vertices);
  // The surfaces' request: the others pass the polyline by.
  std::vector<scenery::EntityRequest> requests(1);
  requests[0].kind = scenery::EntityKind::Polyline;
  requests[0].layerKey = "2";
  ScratchDir dir;
  for (std::size_t shift = 0; shift < 72; ++shift) {
    // A LINE no request selects moves the polyline by `shift` bytes.
    const std::string drawing =
        DxfDrawing(testing_support::DxfLine("9", std::string(1 + shift, '1'), "2", "3", "4") +
                   polyline + DxfPolyline("4", {{"1", "2"}}));
    EXPECT_EQ(CompareBothWays(dir, drawing, requests), "") << "shifted by " << shift;
  }
}

}  // namespace
