/*
 * Picks the splines without a code 10 out of the group pairs of a DXF text and later tells which
 * GDAL messages are about them. Take opens a candidate at a SPLINE name; the next code 0, or
 * Finish at the end, closes it through EndEntity, which drops it or files it by section. The line
 * spans and block names kept on the way answer Covers and InBlock, which GdalMessages asks with
 * what GdalErrorLine and GdalMissingBlock cut out of a message.
 */
#include "input/fit_point_splines.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <charconv>

#include "base/console_report.h"
#include "base/dxf_names.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

// As GDAL compares entity and section names: in any case.
bool IsName(std::string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = text[i];
    // Only `text` is folded, so `name` has to be given in capitals.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != name[i]) return false;
  }
  return true;
}

// A coordinate as GDAL reads every other one.
double Coordinate(std::string_view value) {
  return CPLAtof(std::string(value).c_str());
}

int Flags(std::string_view value) {
  // Stays 0 when the value does not start with a number, as from_chars then leaves it alone.
  int flags = 0;
  std::from_chars(value.data(), value.data() + value.size(), flags);
  return flags;
}

constexpr std::size_t kLinesNamed = 10;

}  // namespace

void FitPointSplines::Take(int code, std::string_view value, std::uint64_t valueLine) {
  if (code == 0) {
    EndEntity();
    if (IsName(value, "SECTION")) {
      sectionNext_ = true;
      section_ = Section::Other;
    } else if (IsName(value, "ENDSEC")) {
      section_ = Section::Other;
    } else if (section_ == Section::Blocks && IsName(value, "BLOCK")) {
      blockNext_ = true;
      block_.clear();
    } else if (section_ != Section::Other && IsName(value, "SPLINE")) {
      open_ = true;
      controlPoints_ = false;
      // Layer "0" stands when the spline has no code 8.
      spline_ = FitPointSpline{valueLine, "0", false, false, {}};
    }
    lastValueLine_ = valueLine;
    return;
  }
  lastValueLine_ = valueLine;
  if (sectionNext_ && code == 2) {
    section_ = IsName(value, "ENTITIES") ? Section::Entities
               : IsName(value, "BLOCKS") ? Section::Blocks
                                         : Section::Other;
    sectionNext_ = false;
    return;
  }
  // Just the first code 2 after BLOCK is the block's name; that of an INSERT inside the block must
  // not replace it.
  if (blockNext_ && code == 2) {
    block_ = value;
    blockNext_ = false;
    return;
  }
  if (!open_) return;
  switch (code) {
    case 8:
      spline_.layer = value;
      return;
    case 10:
      controlPoints_ = true;
      return;
    case 11:
      // Code 11 starts a point and 21 and 31 complete the latest one, so a missing 31 leaves Z at
      // 0, and a 21 before the first 11 is dropped.
      spline_.fitPoints.push_back(Point{Coordinate(value), 0, 0});
      return;
    case 21:
      if (!spline_.fitPoints.empty()) spline_.fitPoints.back().y = Coordinate(value);
      return;
    case 31:
      if (!spline_.fitPoints.empty()) spline_.fitPoints.back().z = Coordinate(value);
      return;
    case 67:
      spline_.paperSpace = Flags(value) == 1;
      return;
    case 70:
      // Bit 1 means closed whatever else is set: 9 is closed, 8 is not.
      spline_.closed = (Flags(value) & 1) != 0;
      return;
    default:
      return;
  }
}

void FitPointSplines::Finish() {
  EndEntity();
}

// To be called once, since a second call would recode names that are already UTF-8.
void FitPointSplines::DecodeLayers(std::string_view encoding) {
  const std::string from(encoding);
  for (FitPointSpline& spline : inEntities_) {
    char* recoded = CPLRecode(spline.layer.c_str(), from.c_str(), CPL_ENC_UTF8);
    spline.layer = DxfNameDecoded(recoded != nullptr ? recoded : spline.layer.c_str());
    CPLFree(recoded);
  }
}

void FitPointSplines::EndEntity() {
  if (!open_) return;
  open_ = false;
  // GDAL draws a spline that has control points itself.
  if (controlPoints_) return;
  // Spans are added in file order and do not overlap, which the binary search in Covers relies on.
  spans_.emplace_back(spline_.line, lastValueLine_);
  if (section_ == Section::Blocks) {
    inBlocks_.push_back(spline_.line);
    // Splines of one block come in a row, so a look at the last name keeps three of them from
    // adding it three times.
    if (blocks_.empty() || blocks_.back() != block_) blocks_.push_back(block_);
  } else {
    inEntities_.push_back(std::move(spline_));
  }
}

bool FitPointSplines::Covers(std::uint64_t line) const {
  auto after = std::upper_bound(
      spans_.begin(), spans_.end(), line,
      [](std::uint64_t value, const std::pair<std::uint64_t, std::uint64_t>& span) {
        return value < span.first;
      });
  return after != spans_.begin() && line <= std::prev(after)->second;
}

bool FitPointSplines::InBlock(std::string_view blockName) const {
  return std::find(blocks_.begin(), blocks_.end(), blockName) != blocks_.end();
}

std::unique_ptr<OGRLineString> FitPointLine(const FitPointSpline& spline) {
  auto line = std::make_unique<OGRLineString>();
  for (const Point& point : spline.fitPoints) line->addPoint(point.x, point.y, point.z);
  // Both references hold copies that live as long as they do, so a spline without points compares
  // two zero points.
  const Point& first = spline.fitPoints.empty() ? Point{} : spline.fitPoints.front();
  const Point& last = spline.fitPoints.empty() ? Point{} : spline.fitPoints.back();
  // Two points would only double back, and a last point equal to the first needs no closing piece.
  if (spline.closed && spline.fitPoints.size() > 2 &&
      (first.x != last.x || first.y != last.y || first.z != last.z)) {
    line->addPoint(first.x, first.y, first.z);
  }
  return line;
}

void ReportSplinesInBlocks(const FitPointSplines& splines, std::string_view inPath) {
  const std::vector<std::uint64_t>& lines = splines.InBlocks();
  if (lines.empty()) return;
  std::string named;
  // With 13 lines, ten are named and " and 3 more" follows.
  for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    if (i > 0) named += ", ";
    named += scenery::WideIntToText(lines[i]).view();
  }
  if (lines.size() > kLinesNamed) {
    named +=
        scenery::MessageText(" and ", scenery::WideIntToText(lines.size() - kLinesNamed), " more");
  }
  ReportWarning("skipped ", scenery::WideIntToText(lines.size()),
                " splines given by fit points alone inside blocks, which GDAL cannot insert (",
                lines.size() == 1 ? "line " : "lines ", named, " of ", inPath, ")");
}

std::uint64_t GdalErrorLine(std::string_view message) {
  static constexpr std::string_view kAtLine = "error at line ";
  std::size_t at = message.find(kAtLine);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = message.substr(at + kAtLine.size());
  std::uint64_t line = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
  if (error != std::errc() || std::string_view(end, rest.data() + rest.size()).find(" of ") != 0) {
    return 0;
  }
  return line;
}

std::string_view GdalMissingBlock(std::string_view message) {
  static constexpr std::string_view kBlock = "Block ";
  static constexpr std::string_view kMissing = " does not exist";
  if (!message.starts_with(kBlock) || !message.ends_with(kMissing)) return {};
  // The result is a view into `message` and must not outlive it.
  return message.substr(kBlock.size(), message.size() - kBlock.size() - kMissing.size());
}

}  // namespace prepdxf
