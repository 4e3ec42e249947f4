// The single read of the drawing against each request's own scan and the
// plain reference (fuzz/single_read_compare.h): a drawing of every feature,
// its odd entities and its failures, cut at every line; drawings whose
// streams outgrow their chunks; the real drawings beside the project.
#include "entity_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corpus_layouts.h"
#include "dxf_reader.h"
#include "entity_spool.h"
#include "fuzz/single_read_compare.h"
#include "fuzz/whole_number_compare.h"
#include "test_support.h"

namespace {

using namespace testing_support;

constexpr std::size_t kSmallChunks = 2056;

// The requests of both programs and some keys no feature uses.
std::vector<scenery::EntityRequest> Requests() {
  std::vector<scenery::EntityRequest> requests = fuzzing::TranslatorRequests();
  for (std::string_view key : {"0", "", "WALLS"}) {
    for (auto kind : {scenery::EntityKind::Polyline, scenery::EntityKind::Line}) {
      scenery::EntityRequest request;
      request.kind = kind;
      request.layerKey = key;
      requests.push_back(request);
    }
  }
  return requests;
}

// What `compare` finds of the drawing `bytes`, opened, and every request.
template <typename Compare>
std::string CompareOnDrawing(const ScratchDir& dir, const std::string& bytes, Compare compare) {
  const std::string path = dir.File("drawing.dxf");
  WriteBytes(path, bytes);
  scenery::DxfReader reader;
  if (!reader.Open(path)) return "the drawing cannot be opened";
  return compare(reader, Requests());
}

// Read alone, and split in two halves however small the drawing.
std::string CompareOn(const ScratchDir& dir, const std::string& bytes,
                      std::size_t chunkBytes = kSmallChunks) {
  return CompareOnDrawing(dir, bytes, [&](scenery::DxfReader& reader, const auto& requests) {
    std::string problem =
        fuzzing::CompareSingleRead(reader, bytes, requests, dir.File("out.sca"), chunkBytes);
    if (!problem.empty()) return problem;
    problem = fuzzing::CompareSingleRead(reader, bytes, requests, dir.File("out.sca"), chunkBytes,
                                         scenery::SplitOptions{0, 2});
    return problem.empty() ? problem : "split: " + problem;
  });
}

// Entities of every feature and the odd ones around them: a polyline
// without vertices whose search runs into the next entity, a POLYLINE name
// inside a LINE's lines, blank lines before numbers, names that only look
// like entity names, and numbers that some columns refuse.
std::string MixedEntities() {
  return DxfPolyline("4", {{"10.5", "-20.25"}, {"30", "40"}}) +
         DxfLine("5", "1.5E+02", "2", "3", "4") + DxfPolyline("1", {}) +
         DxfLine("7", "1000000000", "0", "5", "6") + DxfPolyline("2", {{"1", "2"}}) +
         Lines({"LINETYPE", "  5", "3", "  8", "4", " 10", "", "7", " 20", "8", " 30", "0", " 11",
                "POLYLINE", " 21", "9", " 31", "0", "  0"}) +
         DxfLine("1", "2147483647.4", "-1", "0.0001", "1e-400") +
         Lines({"LWPOLYLINE", "  5", "4", "  8", "4", " 90", "2", " 10", "1", " 20", "2", "  0"}) +
         DxfLine("3", "-0", "+7", ".5", "6.") + DxfPolyline("4", {{"12,5", "1"}}) +
         DxfLine("4", "8", "9", "10", "11") + DxfLine("1", "3000000000", "0", "0", "0") +
         DxfLine("3", "1", "2", "3", "4");
}

TEST(SingleRead, EveryCutOfAMixedDrawing) {
  const std::string drawing = DxfDrawing(MixedEntities());
  ScratchDir dir;
  std::size_t cuts = 0;
  for (std::size_t at = 0; at <= drawing.size(); ++at) {
    // At every line end, and inside it between its CR and LF.
    if (at != drawing.size() && drawing[at] != '\r' && drawing[at] != '\n') continue;
    ++cuts;
    EXPECT_EQ(CompareOn(dir, drawing.substr(0, at)), "") << "cut at byte " << at;
  }
  EXPECT_GT(cuts, 400u);
}

TEST(SingleRead, LineEndsOfEveryKind) {
  const std::string crLf = DxfDrawing(MixedEntities());
  std::string lineFeeds, returns, mixed;
  for (std::size_t i = 0; i < crLf.size(); ++i) {
    if (crLf[i] == '\r') continue;
    lineFeeds += crLf[i];
    returns += crLf[i] == '\n' ? '\r' : crLf[i];
    mixed += crLf[i] == '\n' && i % 3 == 0 ? std::string("\r") : std::string(1, crLf[i]);
  }
  ScratchDir dir;
  for (const std::string& drawing : {lineFeeds, returns, mixed, crLf + "\x1a" + crLf}) {
    EXPECT_EQ(CompareOn(dir, drawing), "");
  }
}

// Many entities of each feature, so that every stream fills chunks that go
// to the scratch file, with lines of any length around the buffer's ends.
TEST(SingleRead, StreamsLongerThanTheirChunks) {
  std::string entities;
  for (int i = 0; i < 3000; ++i) {
    std::string n = std::to_string(i) + "." + std::to_string(i % 7);
    entities += DxfLine(std::string(1, "57413"[i % 5]), n, "-" + n, std::to_string(i * 3), "0.5");
    if (i % 4 == 0) entities += DxfPolyline(std::string(1, "412"[i % 3]), {{n, n}, {"1", "2"}});
    if (i % 97 == 0)
      entities += Lines({"999", std::string(static_cast<std::size_t>(i % 600), 'x')});
  }
  ScratchDir dir;
  const std::string drawing = DxfDrawing(entities);
  EXPECT_EQ(CompareOn(dir, drawing), "");
  EXPECT_EQ(CompareOn(dir, drawing, scenery::EntitySpool::kChunkBytes), "");
}

TEST(SingleRead, RealDrawings) {
  const std::vector<std::string> drawings = corpus_layouts::CorpusDrawingNames();
  if (drawings.front() == corpus_layouts::kAbsent) {
    GTEST_SKIP() << "no corpus of real drawings at " << CORPUS_DIR;
  }
  ScratchDir dir;
  for (const std::string& name : drawings) {
    const std::string path = (corpus_layouts::kCorpus / name).string();
    const std::string bytes = ReadBytes(path);
    scenery::DxfReader reader;
    ASSERT_TRUE(reader.Open(path));
    const std::vector<scenery::EntityRequest> requests = Requests();
    EXPECT_EQ(fuzzing::CompareSingleRead(reader, bytes, requests, dir.File("out.sca"),
                                         scenery::EntitySpool::kChunkBytes),
              "")
        << name;
    EXPECT_EQ(
        fuzzing::CompareSingleRead(reader, bytes, requests, dir.File("out.sca"),
                                   scenery::EntitySpool::kChunkBytes, scenery::SplitOptions{0, 2}),
        "")
        << name << ", split";
  }
}

TEST(SingleRead, ExampleDrawing) {
  ScratchDir dir;
  EXPECT_EQ(CompareOn(dir, ReadBytes(std::string(EXAMPLES_DIR) + "/demo.dxf")), "");
}

// Jobs that take only the whole numbers get each coordinate rounded, and the
// same failures: on every cut of the mixed drawing, on streams that outgrow
// their chunks, and on the real drawings.
std::string CompareWholeOn(const ScratchDir& dir, const std::string& bytes,
                           std::size_t chunkBytes = kSmallChunks) {
  return CompareOnDrawing(dir, bytes, [&](scenery::DxfReader& reader, const auto& requests) {
    return fuzzing::CompareWholeNumbers(reader, requests, dir.File("out.apt"), chunkBytes);
  });
}

TEST(SingleRead, WholeNumbersOnEveryCutOfAMixedDrawing) {
  const std::string drawing = DxfDrawing(MixedEntities());
  ScratchDir dir;
  for (std::size_t at = 0; at <= drawing.size(); ++at) {
    if (at != drawing.size() && drawing[at] != '\r' && drawing[at] != '\n') continue;
    EXPECT_EQ(CompareWholeOn(dir, drawing.substr(0, at)), "") << "cut at byte " << at;
  }
}

TEST(SingleRead, WholeNumbersOfManyEntitiesAndRealDrawings) {
  std::string entities;
  for (int i = 0; i < 3000; ++i) {
    std::string n = std::to_string(i) + "." + std::to_string(i % 7) + "5";
    entities += DxfLine(std::string(1, "57413"[i % 5]), n, "-" + n, std::to_string(i * 3), "0.5");
    if (i % 4 == 0)
      entities += DxfPolyline(std::string(1, "412"[i % 3]), {{n, "-" + n}, {"1.5", "2.5"}});
  }
  ScratchDir dir;
  EXPECT_EQ(CompareWholeOn(dir, DxfDrawing(entities)), "");
  const std::vector<std::string> drawings = corpus_layouts::CorpusDrawingNames();
  if (drawings.front() == corpus_layouts::kAbsent) return;
  for (const std::string& name : drawings) {
    EXPECT_EQ(CompareWholeOn(dir, ReadBytes((corpus_layouts::kCorpus / name).string()),
                             scenery::EntitySpool::kChunkBytes),
              "")
        << name;
  }
}

}  // namespace
