#include "dxf_reader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

// Sign, digits with an optional point and fraction (or a point and digits),
// then an optional exponent.
bool IsDecimalNumber(std::string_view text) {
  std::size_t position = 0;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
  std::size_t integerEnd = SkipDigits(text, position);
  bool integerDigits = integerEnd > position;
  position = integerEnd;
  bool fractionDigits = false;
  if (position < text.size() && text[position] == '.') {
    std::size_t fractionEnd = SkipDigits(text, position + 1);
    fractionDigits = fractionEnd > position + 1;
    position = fractionEnd;
  }
  if (!integerDigits && !fractionDigits) return false;
  if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
    ++position;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
    std::size_t exponentEnd = SkipDigits(text, position);
    if (exponentEnd == position) return false;
    position = exponentEnd;
  }
  return position == text.size();
}

// Parses a text that IsDecimalNumber accepted; false when it overflows a double.
bool ParseDecimal(std::string_view text, double& value) {
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc()) return end == text.data() + text.size();
  // Out of range: a value too small for a double is 0, one too large fails.
  char copy[ShortText::kCapacity + 1];
  text.copy(copy, text.size());
  copy[text.size()] = '\0';
  value = std::strtod(copy, nullptr);
  return std::isfinite(value);
}

enum class NumberText { Valid, Invalid, OutOfRange };

// Checks and converts a coordinate text. The common case, up to fifteen
// digits without an exponent, takes one pass: the digits as a whole number
// and the power of ten are both exact in a double, so one division gives the
// correctly rounded value, as the full conversion would.
NumberText ConvertNumber(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; p < end; ++p) {
    if (IsDigit(*p)) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++digitCount;
      fractionDigits += point ? 1 : 0;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digitCount == 0) return NumberText::Invalid;
  if (p == end && digitCount <= 15) {
    value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    if (negative) value = -value;
    return NumberText::Valid;
  }
  if (!IsDecimalNumber(text)) return NumberText::Invalid;
  return ParseDecimal(text, value) ? NumberText::Valid : NumberText::OutOfRange;
}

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
    while (length < text.size() && static_cast<unsigned char>(text[length]) > 32) ++length;
    text = text.substr(0, length);
    NumberText number = ConvertNumber(text, value);
    if (number == NumberText::Invalid) Fail(CoordinateError::Kind::InvalidNumber, text);
    if (number == NumberText::OutOfRange || !RoundedFitsInt32(value) || !WithinLimits(value)) {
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

bool RoundedFitsInt32(double value) {
  double rounded = std::nearbyint(value);
  return rounded >= -2147483648.0 && rounded <= 2147483647.0;
}

std::int32_t RoundCoordinate(double value) {
  // The default rounding mode sends halves to the even neighbour.
  double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0)) return INT32_MIN;
  if (!(rounded <= 2147483647.0)) return INT32_MAX;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace scenery
