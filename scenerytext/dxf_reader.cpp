#include "dxf_reader.h"

#include "coordinate_number.h"
#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

namespace {

// The layer key stands on the fourth line after the entity's name.
constexpr int kKeyLineAfterName = 4;

class EntityLines {
 public:
  explicit EntityLines(DxfReader& reader) : reader_(reader), lines_(reader.Lines()) {}

  bool Read(std::string_view& line) { return lines_.ReadLine(line); }
  // Reads on to the next line holding `word`; false when the drawing ends first.
  bool ReadOnTo(std::string_view word, WordPlace place, std::string_view& line) {
    return lines_.ReadLineWith(word, place, line);
  }
  bool Skip(int count) { return lines_.SkipLines(count); }
  bool AtEnd() { return lines_.AtEnd(); }

  // Reads up to the key line; without its leading blanks, it must equal the key.
  bool KeyMatches(std::string_view layerKey) {
    std::string_view keyLine;
    return Skip(kKeyLineAfterName - 1) && Read(keyLine) &&
           SameText(TrimLeadingView(keyLine), layerKey);
  }

  // A coordinate may stand after blank lines; false (value 0) when the
  // drawing ends before it.
  bool ReadCoordinate(double& value) {
    value = 0;
    std::string_view text;
    do {
      std::string_view line;
      if (!Read(line)) return false;
      text = TrimLeadingView(line);
    } while (text.empty());
    std::size_t length = 0;
    const CoordinateNumber number = ConvertCoordinateRun(text, length);
    text = text.substr(0, length);
    if (number.result == NumberText::Invalid) Fail(CoordinateError::Kind::InvalidNumber, text);
    value = number.value;
    if (number.result == NumberText::OutOfRange || !RoundedFitsInt32(value) ||
        !WithinLimits(value)) {
      Fail(CoordinateError::Kind::OutOfRange, text);
    }
    return true;
  }

 private:
  // Only a reader whose limits are narrower than 32 bits rounds again.
  bool WithinLimits(double value) const {
    const CoordinateRange limits = reader_.CoordinateLimits();
    return limits == kWholeRange || limits.Holds(RoundCoordinate(value));
  }

  [[noreturn]] void Fail(CoordinateError::Kind kind, std::string_view text) {
    throw CoordinateError(kind, reader_.FileName(), lines_.LineNumber(), text);
  }

  DxfReader& reader_;
  LineReader& lines_;
};

constexpr auto kAnywhere = WordPlace::Anywhere;
constexpr auto kAtStart = WordPlace::AtStart;

// Reads one selected polyline from after its key line; false when the drawing
// ended inside it.
bool ReadPolyline(EntityLines& entity, PolylineSink& sink) {
  sink.OnPolylineSelected();
  std::string_view line;
  if (!entity.ReadOnTo("VERTEX", kAnywhere, line)) return false;
  sink.OnPolylineBegin();
  for (;;) {
    double x = 0;
    double y = 0;
    if (!entity.Skip(5) || !entity.ReadCoordinate(x) || !entity.Skip(1) ||
        !entity.ReadCoordinate(y)) {
      sink.OnPolylineEnd();
      return false;
    }
    sink.OnVertex(x, y);
    if (!entity.Skip(3) || !entity.Read(line)) {
      sink.OnPolylineEnd();
      return false;
    }
    if (HoldsWord(line, "SEQEND", kAnywhere)) {
      sink.OnPolylineEnd();
      return true;
    }
  }
}

}  // namespace

bool DxfReader::Open(std::string_view path) {
  return lines_.Open(path);
}

bool RewindDxf(DxfReader& reader) {
  return reader.Lines().Open(reader.FileName());
}

std::uint64_t SelectedEntityLine(DxfReader& reader) {
  return reader.Lines().LineNumber() - kKeyLineAfterName;
}

void ScanPolylines(DxfReader& reader, std::string_view layerKey, PolylineSink& sink) {
  EntityLines entity(reader);
  std::string_view line;
  for (;;) {
    if (!entity.ReadOnTo("POLYLINE", kAnywhere, line)) return;
    if (entity.KeyMatches(layerKey) && !ReadPolyline(entity, sink)) return;
    if (entity.AtEnd()) return;
  }
}

void ScanLineEntities(DxfReader& reader, std::string_view layerKey, SegmentSink& sink) {
  EntityLines entity(reader);
  std::string_view line;
  for (;;) {
    if (!entity.ReadOnTo("LINE", kAtStart, line)) return;
    if (entity.KeyMatches(layerKey)) {
      sink.OnLineSelected();
      // Lines missing at the end of the drawing read as empty, numbers as 0.
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      (void)(entity.Skip(1) && entity.ReadCoordinate(x1) && entity.Skip(1) &&
             entity.ReadCoordinate(y1) && entity.Skip(3) && entity.ReadCoordinate(x2) &&
             entity.Skip(1) && entity.ReadCoordinate(y2) && entity.Skip(3));
      sink.OnSegment(x1, y1, x2, y2);
    }
    if (entity.AtEnd()) return;
  }
}

}  // namespace scenery
