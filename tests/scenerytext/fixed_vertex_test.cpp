// Vertices in the writers' fixed layout, found by their texts: only a vertex
// laid out exactly so is found, and a drawing read through it gives every
// request the very records of its own scan (fuzz/single_read_compare.h),
// whether its vertices take the fixed layout or leave it at any of its
// checks, and wherever the reader's buffer ends inside a vertex.
#include "fixed_vertex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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
constexpr std::size_t kReadPastFence = 80;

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
  bool fixed;  // found by its texts (its coordinates are read after)
};

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::vector<Layout> Layouts() {
  const std::string longest(32, 'A');
  return {
      {"the writers' layout", kBody, "VERTEX\r\n", true},
      {"the last vertex", kBody, "SEQEND\r\n", true},
      {"an empty handle, the longest coordinates", VertexBody("", "4", "-1234567.123456", "0.5"),
       "VERTEX\r\n", true},
      {"a handle of 31 characters", VertexBody(std::string(31, 'F'), "4", "1", "2"), "VERTEX\r\n",
       true},
      {"a layer of 63 characters", VertexBody("20", std::string(63, 'L'), "1", "2"), "VERTEX\r\n",
       true},
      {"LF alone", Replaced(kBody, "\r\n", "\n"), "VERTEX\r\n", false},
      {"LF alone after the handle", Replaced(kBody, "20\r\n", "20\n"), "VERTEX\r\n", false},
      {"a lone CR in the handle", Replaced(kBody, "20\r\n", "2\r0\r\n"), "VERTEX\r\n", false},
      {"a lone CR in X", Replaced(kBody, "1234.5\r\n", "12\r34.5\r\n"), "VERTEX\r\n", false},
      {"a lone CR in Z", Replaced(kBody, "0.0\r\n", "0\r.0\r\n"), "VERTEX\r\n", false},
      {"5 for   5", Replaced(kBody, "  5\r\n", "5\r\n"), "VERTEX\r\n", false},
      {"8 for   8", Replaced(kBody, "  8\r\n", "8\r\n"), "VERTEX\r\n", false},
      {"10 for  10", Replaced(kBody, " 10\r\n", "10\r\n"), "VERTEX\r\n", false},
      {"20 for  20", Replaced(kBody, " 20\r\n", "20\r\n"), "VERTEX\r\n", false},
      {"30 for  30", Replaced(kBody, " 30\r\n", "30\r\n"), "VERTEX\r\n", false},
      {"0 for   0", Replaced(kBody, "  0\r\n", "0\r\n"), "VERTEX\r\n", false},
      {"X with a trailing blank", VertexBody("20", "4", "1234.5 ", "-77"), "VERTEX\r\n", true},
      {"Y with a leading blank", VertexBody("20", "4", "1234.5", " -77"), "VERTEX\r\n", true},
      {"a blank line for X", VertexBody("20", "4", "", "-77"), "VERTEX\r\n", true},
      {"a layer of 64 characters", VertexBody("20", std::string(64, 'L'), "1", "2"), "VERTEX\r\n",
       false},
      {"a handle of 32 characters", VertexBody(longest, "4", "1", "2"), "VERTEX\r\n", false},
      {"X of 32 characters", VertexBody("20", "4", "1." + std::string(30, '5'), "2"), "VERTEX\r\n",
       false},
      {"Z of 32 characters", VertexBody("20", "4", "1", "2", longest), "VERTEX\r\n", false},
      {"VERTEXX next", kBody, "VERTEXX\r\n", false},
      {"seqend next", kBody, "seqend\r\n", false},
      {"SEQEND and a blank next", kBody, "SEQEND \r\n", false},
      {"ENDSEQEND next", kBody, "ENDSEQEND\r\n", false},
      {"LF alone after VERTEX", kBody, "VERTEX\n", false},
  };
}

// Found where, and only where, every check holds; the coordinates' lines
// as they stand.
TEST(FixedVertex, OnlyTheWritersLayoutIsFound) {
  for (const Layout& layout : Layouts()) {
    const std::string vertex = layout.body + layout.name;
    // Past the fence: the next vertex's lines, more than Find reads there.
    const std::string text = vertex + kBody + std::string(128, '\n');
    const char* p = text.data();
    scenery::fixed_vertex::Lines lines{};
    EXPECT_EQ(scenery::fixed_vertex::Find(p, p + vertex.size(), lines), layout.fixed)
        << layout.what;
    if (!layout.fixed) continue;
    const std::size_t x = vertex.find("\r\n 10\r\n") + 7;
    const std::size_t y = vertex.find("\r\n 20\r\n") + 7;
    EXPECT_EQ(lines.x - p, x) << layout.what;
    EXPECT_EQ(lines.xEnd - p, vertex.find('\r', x)) << layout.what;
    EXPECT_EQ(lines.y - p, y) << layout.what;
    EXPECT_EQ(lines.yEnd - p, vertex.find('\r', y)) << layout.what;
    EXPECT_EQ(lines.seqend, layout.name == "SEQEND\r\n") << layout.what;
    EXPECT_EQ(lines.next - p, vertex.size()) << layout.what;
  }
}

// With the fence anywhere in a vertex, nothing is found, and nothing is read
// more than 80 bytes past the fence (the memory here ends there).
TEST(FixedVertex, NothingIsFoundAcrossTheFence) {
  for (const Layout& layout : Layouts()) {
    const std::string vertex = layout.body + layout.name;
    const std::string text = vertex + kBody + std::string(128, '\n');
    for (std::size_t fence = 0; fence <= vertex.size(); ++fence) {
      const auto memory = std::make_unique<char[]>(fence + kReadPastFence);
      std::memcpy(memory.get(), text.data(), fence + kReadPastFence);
      scenery::fixed_vertex::Lines lines{};
      EXPECT_EQ(scenery::fixed_vertex::Find(memory.get(), memory.get() + fence, lines),
                layout.fixed && fence == vertex.size())
          << layout.what << ", fence at " << fence;
    }
  }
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

TEST(FixedVertex, EveryLayoutGivesTheRecordsOfTheScans) {
  ScratchDir dir;
  for (const Layout& layout : Layouts()) {
    EXPECT_EQ(CompareBothWays(dir, DrawingWith(layout)), "") << layout.what;
  }
}

// A polyline longer than the reader's buffer, its vertices in the writers'
// layout, of lengths unlike one another: the buffer ends at each byte of a
// vertex in one drawing or another.
TEST(FixedVertex, TheBufferEndsAnywhereInAVertex) {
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
