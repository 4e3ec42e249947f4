// The single read split in two halves read side by side: the records of the
// second half join the first's only where every scan of the first half was
// between two entities at the split point; anything else leaves the first
// half to read on alone. Each read is checked against the requests' own
// scans (fuzz/single_read_compare.h), and its outcome against the case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_reader.h"
#include "entity_scan.h"
#include "entity_spool.h"
#include "fuzz/single_read_compare.h"
#include "split_point.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using scenery::SplitOutcome;

constexpr std::size_t kSmallChunks = 2056;
const scenery::SplitOptions kSplitAlways{0, 2};

std::string WithoutReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A drawing of `before` and `after` whose split point is where `after`
// begins: a comment at the end moves the middle of the drawing there. With
// `lineFeeds`, every line ends in a LF alone.
std::string SplitBefore(std::string before, std::string after, bool lineFeeds = false) {
  std::string head = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0"});
  std::string tail = Lines({"ENDSEC", "  0", "EOF"});
  if (lineFeeds) {
    for (std::string* part : {&head, &before, &after, &tail}) *part = WithoutReturns(*part);
  }
  const std::string end = lineFeeds ? "\n" : "\r\n";
  const std::size_t splitPoint = head.size() + before.size();
  // The split point is looked for from the first line end after the middle:
  // here the one before the "0" line that ends `before`.
  const std::size_t zeroLineEnd = splitPoint - end.size() - 3 - 1;
  for (std::size_t pad = 0; pad < 20000; ++pad) {
    std::string drawing = head + before + after + "999" + end + std::string(pad, '-') + end + tail;
    const std::size_t middle = scenery::SplitSearchStart(0, drawing.size());
    if (drawing.find('\n', middle) == zeroLineEnd) return drawing;
  }
  ADD_FAILURE() << "no comment puts the middle before the split point";
  return {};
}

// Many entities of every feature.
std::string ManyEntities(int count) {
  std::string entities;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i * 13 % 997) + "." + std::to_string(i % 9);
    entities += DxfLine(std::string(1, "57413"[i % 5]), n, "-" + n, std::to_string(i), "0.25");
    if (i % 3 == 0) entities += DxfPolyline(std::string(1, "412"[i % 3]), {{n, n}, {"-1", "2"}});
  }
  return entities;
}

// The requests of both programs and one key no feature uses.
std::vector<scenery::EntityRequest> Requests() {
  std::vector<scenery::EntityRequest> requests = fuzzing::TranslatorRequests();
  scenery::EntityRequest walls;
  walls.kind = scenery::EntityKind::Polyline;
  walls.layerKey = "WALLS";
  requests.push_back(walls);
  return requests;
}

// What the split read of `drawing` differs in from the requests' own scans,
// and how it went.
std::string CompareSplit(const ScratchDir& dir, const std::string& drawing, SplitOutcome& outcome,
                         std::size_t chunkBytes = kSmallChunks) {
  const std::string path = dir.File("drawing.dxf");
  WriteBytes(path, drawing);
  scenery::DxfReader reader;
  if (!reader.Open(path)) return "the drawing cannot be opened";
  return fuzzing::CompareSingleRead(reader, drawing, Requests(), dir.File("out.sca"), chunkBytes,
                                    kSplitAlways, &outcome);
}

const std::string kTextLine = Lines({"TEXT", "  5", "30", "  8", "TEXT", " 10", "1", " 20", "2",
                                     " 30", "0.0", " 40", "2.5", "  1", "LINEUP 3", "  0"});

TEST(SplitRead, JoinsTheHalvesWhereEveryScanIsBetweenEntities) {
  struct Case {
    const char* what;
    bool lineFeeds;
    std::size_t chunkBytes;
  } cases[] = {{"CR LF", false, kSmallChunks},
               {"LF alone", true, kSmallChunks},
               {"chunks of the programs", false, scenery::EntitySpool::kChunkBytes}};
  ScratchDir dir;
  for (const Case& c : cases) {
    const std::string drawing = SplitBefore(
        ManyEntities(150), DxfLine("5", "1", "2", "3", "4") + ManyEntities(140), c.lineFeeds);
    SplitOutcome outcome = SplitOutcome::Whole;
    EXPECT_EQ(CompareSplit(dir, drawing, outcome, c.chunkBytes), "") << c.what;
    EXPECT_EQ(outcome, SplitOutcome::Joined) << c.what;
  }
}

// The first half reads on alone where a scan is inside an entity at the
// split point, where the drawing ends before it, and where the second half
// meets a coordinate it cannot write: only the first half knows its line.
TEST(SplitRead, ReadsOnAloneWhereTheHalvesDoNotJoin) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"a selected polyline still looks for its first vertex",
       ManyEntities(100) + DxfPolyline("4", {}),
       DxfLine("5", "1", "2", "3", "4") + ManyEntities(60) +
           DxfPolyline("4", {{"7", "8"}, {"9", "10"}})},
      {"a text that reads as a LINE name takes the next entity's lines",
       ManyEntities(100) + kTextLine, DxfLine("1", "1", "2", "3", "4") + ManyEntities(60)},
      {"a Ctrl-Z ends the drawing first", ManyEntities(40) + "\x1a" + ManyEntities(60),
       ManyEntities(60)},
      {"an invalid coordinate in the second half", ManyEntities(100),
       ManyEntities(30) + DxfLine("5", "1", "12,5", "3", "4") + ManyEntities(30)},
      {"a coordinate out of a column's range in the second half", ManyEntities(100),
       ManyEntities(30) + DxfLine("7", "1", "2", "3000000000", "4") + ManyEntities(30)},
      {"an invalid coordinate in the first half",
       ManyEntities(30) + DxfPolyline("4", {{"x", "1"}}) + ManyEntities(70), ManyEntities(100)},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SplitOutcome outcome = SplitOutcome::Whole;
    EXPECT_EQ(CompareSplit(dir, SplitBefore(c.before, c.after), outcome), "") << c.what;
    EXPECT_EQ(outcome, SplitOutcome::Dropped) << c.what;
  }
}

// No split point near the middle: a polyline of many vertices holds it.
TEST(SplitRead, ReadsAloneWithoutASplitPoint) {
  std::vector<std::pair<std::string, std::string>> vertices;
  for (int i = 0; i < 50000; ++i) vertices.emplace_back(std::to_string(i), "1.5");
  const std::string drawing = DxfDrawing(ManyEntities(5) + DxfPolyline("4", vertices));
  ScratchDir dir;
  SplitOutcome outcome = SplitOutcome::Joined;
  EXPECT_EQ(CompareSplit(dir, drawing, outcome), "");
  EXPECT_EQ(outcome, SplitOutcome::Whole);
}

}  // namespace
