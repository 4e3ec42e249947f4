// OUT (and the --write-cfg FILE) is never one of the files of the input: not
// IN under another name, not a sidecar of a shapefile, not the archive IN is
// a member of. The members of a local archive are read, a drawing's facts
// with them.
#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gtest/gtest.h>

#include "blocked_run.h"

namespace {

using namespace prepdxf_test;
namespace fs = std::filesystem;

// Runs prepdxf as a separate program on inputs built in a scratch folder, then judges it by exit
// code, console text and the files left behind. Helpers lay down a shapefile, a zip or a gzip;
// each test passes its own folder to the run, so relative names resolve there and tests share no
// files. One group demands that a run refuses to write over its input, another that archived or
// deeply nested input reads like a plain file, and the last that reading leaves no extra file
// beside it.
const std::string kSquare = FIXTURES_DIR "/prepdxf/square";

// Only the three parts the tests name as inputs are copied. A name with a folder in it, such as
// in/site, needs that folder to exist already.
void CopyShapefile(const ScratchDir& dir, const std::string& name) {
  for (const char* part : {".shp", ".shx", ".dbf"}) {
    WriteBytes(dir.File(name + part), ReadBytes(kSquare + part));
  }
}

// Compresses through GDAL's /vsigzip/ path prefix. False means no usable file, so callers assert
// on the result before running prepdxf.
bool MakeGzip(const std::string& gz, const std::string& text) {
  VSILFILE* file = VSIFOpenL(("/vsigzip/" + gz).c_str(), "wb");
  if (file == nullptr) return false;
  bool written = VSIFWriteL(text.data(), 1, text.size(), file) == text.size();
  // The close comes first in the condition, so the handle is released even after a short write.
  // Its result counts because closing can still fail to flush the last data.
  return VSIFCloseL(file) == 0 && written;
}

bool MakeZip(const std::string& zip, const std::string& member, const std::string& text) {
  void* handle = CPLCreateZip(zip.c_str(), nullptr);
  if (handle == nullptr) return false;
  // The chain stops at the first failing step, and the member must be closed before the archive
  // is.
  bool made = CPLCreateFileInZip(handle, member.c_str(), nullptr) == CE_None &&
              CPLWriteFileInZip(handle, text.data(), static_cast<int>(text.size())) == CE_None &&
              CPLCloseFileInZip(handle) == CE_None;
  // CPLCloseZip stands left of the && so that the archive is closed even when a step above failed.
  return CPLCloseZip(handle) == CE_None && made;
}

// One line from (0,0) to (10,5). The data names no layer, so the tests map it by the file's base
// name: x for x.geojson, lines for lines.geojson.
const std::string kGeoJson =
    "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
    "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[0,0],[10,5]]}}]}\n";

// Both paths are given as a user would type them, relative to the scratch folder, and reach the
// command line unchanged.
struct InputFileCase {
  const char* label;
  std::string in;
  std::string out;  // a file of the input
};

class OutIsAnInputTest : public testing::TestWithParam<InputFileCase> {};

// Neither as OUT nor as the --write-cfg FILE, not even with --force.
TEST_P(OutIsAnInputTest, RefusedAndLeftAlone) {
  ScratchDir dir;
  CopyShapefile(dir, "site");
  ASSERT_TRUE(MakeZip(dir.File("z.zip"), "x.geojson", kGeoJson));
  ASSERT_TRUE(MakeGzip(dir.File("x.geojson.gz"), kGeoJson));
  // The link's target is relative to the link's own folder, so it leads to the copied table.
  // Comparing names alone would not catch this case.
  fs::create_symlink("site.dbf", dir.File("table-link.dbf"));
  const std::string& file = GetParam().out;
  // Taken after the last fixture is in place, so the final comparison shows a changed byte as well
  // as a stray or missing file.
  std::string before = ReadBytes(dir.File(file));
  std::vector<std::string> names = FolderNames(dir.path());
  RunResult run = RunPrepdxf({GetParam().in, file}, dir.path().string());
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("is the drawing being read or one of its files"), std::string::npos)
      << run.err;
  // Here OUT is a free name and units and origin are supplied, which leaves the --write-cfg file
  // as the one reason to refuse.
  RunResult cfg = RunPrepdxf({GetParam().in, "new.dxf", "--units", "metres", "--origin", "47.5,8.5",
                              "--write-cfg", file, "--force"},
                             dir.path().string());
  EXPECT_EQ(cfg.exitCode, 3) << cfg.err;
  // The whole error text is compared, and it repeats the path as typed: ./site.shp keeps its
  // leading dot.
  EXPECT_EQ(cfg.err, "Error: --write-cfg " + file + " names IN or OUT\n");
  EXPECT_EQ(ReadBytes(dir.File(file)), before);
  // This also proves that new.dxf was not created before the refusal.
  EXPECT_EQ(FolderNames(dir.path()), names);
}

// The cases vary the spelling as well as the file: a leading ./, a symbolic link, and GDAL's
// braces, which mark where the archive's name ends inside a /vsizip/ path.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutIsAnInputTest,
    testing::Values(InputFileCase{"ShapeItself", "site.shp", "./site.shp"},
                    InputFileCase{"Table", "site.shp", "site.dbf"},
                    InputFileCase{"Index", "site.shp", "site.shx"},
                    InputFileCase{"LinkToTable", "site.shp", "table-link.dbf"},
                    InputFileCase{"ArchiveOfMember", "/vsizip/z.zip/x.geojson", "z.zip"},
                    InputFileCase{"ArchiveOfMemberInBraces", "/vsizip/{z.zip}/x.geojson",
                                  "./z.zip"},
                    InputFileCase{"CompressedFile", "/vsigzip/x.geojson.gz", "x.geojson.gz"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(InputFiles, MembersOfLocalArchivesAndShapefilesAreRead) {
  ScratchDir dir;
  CopyShapefile(dir, "site");
  ASSERT_TRUE(MakeZip(dir.File("z.zip"), "x.geojson", kGeoJson));
  // The small coordinates would pass for degrees without --units.
  RunResult run =
      RunPrepdxf({"/vsizip/z.zip/x.geojson", "zip.dxf", "--layer", "x=3", "--units", "metres"},
                 dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("zip.dxf"), "3").segments,
            (std::vector<RoundedSegment>{{0, 0, 10, 5}}));
  run = RunPrepdxf({"site.shp", "shape.dxf", "--layer", "site=4", "--units", "metres"},
                   dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBack(dir.File("shape.dxf"), "4").areas.size(), 1u);
}

// A taxiway and a dimension drawn in millimetres: the header's unit and the
// dimension's handle are facts GDAL does not pass on.
const std::string kMillimetreDrawing = LfLines(
    {"  0", "SECTION", "  2", "HEADER",   "  9", "$INSUNITS", " 70", "4",       "  0", "ENDSEC",
     "  0", "SECTION", "  2", "ENTITIES", "  0", "LINE",      "  5", "30",      "  8", "1",
     " 10", "0",       " 20", "-100000",  " 11", "500000",    " 21", "-100000", "  0", "DIMENSION",
     "  5", "31",      "  8", "1",        " 10", "0",         " 20", "-200000", " 11", "250000",
     " 21", "-200000", " 70", "1",        " 13", "0",         " 23", "-100000", " 14", "500000",
     " 24", "-100000", "  0", "ENDSEC",   "  0", "EOF"});

TEST(InputFiles, DrawingFactsAreReadWhereverTheDrawingIsKept) {
  ScratchDir dir;
  WriteBytes(dir.File("site.dxf"), kMillimetreDrawing);
  ASSERT_TRUE(MakeZip(dir.File("site.zip"), "site.dxf", kMillimetreDrawing));
  ASSERT_TRUE(MakeGzip(dir.File("site.dxf.gz"), kMillimetreDrawing));
  // Deeper than 255 characters.
  const std::string deep = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" +
                           std::string(100, 'c') + "/site.dxf";
  // Each folder name has 100 characters and stays within usual limits for one name; only the whole
  // relative path, 311 characters, is long.
  fs::create_directories(dir.path() / fs::path(deep).parent_path());
  WriteBytes(dir.File(deep), kMillimetreDrawing);
  for (const std::string& in : {std::string("site.dxf"), std::string("/vsizip/site.zip/site.dxf"),
                                "/vsigzip/" + dir.File("site.dxf.gz"), deep}) {
    SCOPED_TRACE(in);
    // No --units is passed, so the scale must come from the drawing's header. The passes share one
    // out.dxf without --force, so later ones must be able to replace it.
    RunResult run = RunPrepdxf({in, "out.dxf"}, dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nUnits: millimetres, scaled to metres\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nSkipped: 1 dimensions\n"), std::string::npos) << run.out;
    // -100000 and 500000 millimetres become -100 and 500 metres. The dimension's own geometry at
    // -200000 must not appear as a line.
    EXPECT_EQ(ReadBack(dir.File("out.dxf"), "1"), (LayerContent{{}, {{0, -100, 500, -100}}}));
  }
}

}  // namespace

namespace {

using namespace prepdxf_test;

// GDAL's GML driver would leave a .gfs file of its own beside the drawing.
TEST(InputFiles, ReadingAddsNothingBesideTheInput) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.File("in"));
  CopyShapefile(dir, "in/site");
  WriteBytes(
      dir.File("in/lines.gml"),
      "<?xml version=\"1.0\"?>\n<ogr:FeatureCollection xmlns:ogr=\"http://ogr.maptools.org/\" "
      "xmlns:gml=\"http://www.opengis.net/gml\"><gml:featureMember><ogr:edge>"
      "<ogr:geometryProperty><gml:LineString><gml:coordinates>0,0 10,5</gml:coordinates>"
      "</gml:LineString></ogr:geometryProperty></ogr:edge></gml:featureMember>"
      "</ogr:FeatureCollection>\n");
  WriteBytes(dir.File("in/lines.geojson"), kGeoJson);
  // The outputs go to the parent folder, so this listing holds inputs alone and must be the same
  // at the end.
  std::vector<std::string> before = FolderNames(dir.path() / "in");
  const std::pair<const char*, const char*> sources[] = {
      {"in/site.shp", "site=4"}, {"in/lines.gml", "edge=3"}, {"in/lines.geojson", "lines=3"}};
  // Each source is both converted and listed, since either way of opening it could leave a file
  // behind.
  for (const auto& [in, mapping] : sources) {
    RunResult run =
        RunPrepdxf({in, "out.dxf", "--layer", mapping, "--units", "metres"}, dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << in << run.err;
    RunResult listing = RunPrepdxf({in, "--list-layers"}, dir.path().string());
    EXPECT_EQ(listing.exitCode, 0) << in << listing.err;
  }
  // Every conversion writes the same out.dxf, so this reads the result of the last source, the
  // GeoJSON one.
  EXPECT_EQ(ReadBack(dir.File("out.dxf"), "3").segments,
            (std::vector<RoundedSegment>{{0, 0, 10, 5}}));
  EXPECT_EQ(FolderNames(dir.path() / "in"), before);
}

}  // namespace
