// The plain reference for the drawing reader: lines split one by one from the
// bytes in memory, and the two scans written step by step from their rules,
// with no skipping ahead. The fast reader must give exactly what these give.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "untraced.h"

namespace fuzzing {

// Plain text tests, kept out of the library's out-of-line (and so traced)
// string_view members.
FUZZ_UNTRACED inline bool PlainContains(std::string_view line, std::string_view word) {
  if (word.size() > line.size()) return false;
  for (std::size_t start = 0; start + word.size() <= line.size(); ++start) {
    if (std::memcmp(line.data() + start, word.data(), word.size()) == 0) return true;
  }
  return false;
}

FUZZ_UNTRACED inline bool PlainStartsWith(std::string_view line, std::string_view word) {
  return line.size() >= word.size() && std::memcmp(line.data(), word.data(), word.size()) == 0;
}

// The input line rules: CR LF, a lone CR and a lone LF end a line, a Ctrl-Z
// ends the file, a line keeps its first 255 characters.
class PlainLines {
 public:
  FUZZ_UNTRACED explicit PlainLines(std::string_view bytes) : bytes_(bytes) {
    std::size_t ctrlZ = bytes.find('\x1a');
    end_ = ctrlZ == std::string_view::npos ? bytes.size() : ctrlZ;
  }

  FUZZ_UNTRACED bool AtEnd() const { return position_ >= end_; }
  std::uint64_t LineNumber() const { return number_; }

  // The line stays valid as long as the bytes.
  FUZZ_UNTRACED bool Read(std::string_view& line) {
    line = {};
    if (position_ >= end_) return false;
    std::size_t stop = position_;
    while (stop < end_ && bytes_[stop] != '\r' && bytes_[stop] != '\n') ++stop;
    std::size_t length = stop - position_;
    line = std::string_view(bytes_.data() + position_, length < 255 ? length : 255);
    if (stop == end_) {
      position_ = end_;
    } else if (bytes_[stop] == '\r' && stop + 1 < end_ && bytes_[stop + 1] == '\n') {
      position_ = stop + 2;
    } else {
      position_ = stop + 1;
    }
    ++number_;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t end_ = 0;
  std::size_t position_ = 0;
  std::uint64_t number_ = 0;
};

// One thing a scan reported, in the order it was reported.
struct ScanEvent {
  enum Kind : char {
    Selected = 'S',
    Begin = 'B',
    Vertex = 'V',
    End = 'E',
    Segment = 'L',
    InvalidNumber = 'N',
    OutOfRange = 'R',
  };
  explicit ScanEvent(Kind k, double a = 0, double b = 0, double c = 0, double d = 0)
      : kind(k), values{a, b, c, d} {}

  Kind kind;
  double values[4];
  std::uint64_t lineNumber = 0;  // of a coordinate error
  std::string text;              // of a coordinate error

  FUZZ_UNTRACED bool operator==(const ScanEvent& other) const {
    return kind == other.kind && std::memcmp(values, other.values, sizeof values) == 0 &&
           lineNumber == other.lineNumber && text == other.text;
  }
};

using ScanEvents = std::vector<ScanEvent>;

FUZZ_UNTRACED inline std::string_view PlainTrim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32) ++first;
  return std::string_view(text.data() + first, text.size() - first);
}

// Optional sign, digits, optional point and digits (a digit somewhere before
// the exponent), optional exponent of E or e, optional sign and digits.
FUZZ_UNTRACED inline bool PlainIsNumber(std::string_view text) {
  std::size_t i = 0;
  int digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == exponentStart) return false;
  }
  return i == text.size();
}

class PlainScan {
 public:
  PlainScan(std::string_view bytes, ScanEvents& events) : lines_(bytes), events_(events) {}

  const PlainLines& Lines() const { return lines_; }

  FUZZ_UNTRACED void Polylines(std::string_view key) {
    std::string_view line;
    for (;;) {
      lines_.Read(line);
      if (PlainContains(line, "POLYLINE") && KeyMatches(key)) {
        if (!Polyline()) return;
      }
      if (lines_.AtEnd()) return;
    }
  }

  FUZZ_UNTRACED void LineEntities(std::string_view key) {
    std::string_view line;
    for (;;) {
      lines_.Read(line);
      if (PlainStartsWith(line, "LINE") && KeyMatches(key)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        (void)(Skip(1) && Coordinate(x1) && Skip(1) && Coordinate(y1) && Skip(3) &&
               Coordinate(x2) && Skip(1) && Coordinate(y2) && Skip(3));
        Report(ScanEvent::Segment, x1, y1, x2, y2);
      }
      if (lines_.AtEnd()) return;
    }
  }

 private:
  // Thrown to stop the scan at a coordinate that cannot be written.
  struct Stop {};

  FUZZ_UNTRACED bool Skip(int count) {
    std::string_view ignored;
    for (; count > 0; --count) {
      if (!lines_.Read(ignored)) return false;
    }
    return true;
  }

  FUZZ_UNTRACED bool KeyMatches(std::string_view key) {
    std::string_view keyLine;
    return Skip(3) && lines_.Read(keyLine) && PlainTrim(keyLine) == key;
  }

  FUZZ_UNTRACED bool Coordinate(double& value) {
    value = 0;
    std::string_view line;
    std::string_view text;
    do {
      if (!lines_.Read(line)) return false;
      text = PlainTrim(line);
    } while (text.empty());
    std::size_t length = 0;
    while (length < text.size() && static_cast<unsigned char>(text[length]) > 32) ++length;
    std::string number(text.data(), length);
    if (!PlainIsNumber(number)) Fail(ScanEvent::InvalidNumber, number);
    value = std::strtod(number.c_str(), nullptr);
    double rounded = std::nearbyint(value);
    if (!std::isfinite(value) || rounded < -2147483648.0 || rounded > 2147483647.0) {
      Fail(ScanEvent::OutOfRange, number);
    }
    return true;
  }

  [[noreturn]] FUZZ_UNTRACED void Fail(ScanEvent::Kind kind, const std::string& number) {
    ScanEvent event(kind);
    event.lineNumber = lines_.LineNumber();
    event.text = number;
    events_.push_back(event);
    throw Stop{};
  }

  FUZZ_UNTRACED void Report(ScanEvent::Kind kind, double a = 0, double b = 0, double c = 0,
                            double d = 0) {
    events_.push_back(ScanEvent(kind, a, b, c, d));
  }

  FUZZ_UNTRACED bool Polyline() {
    Report(ScanEvent::Selected);
    std::string_view line;
    do {
      if (!lines_.Read(line)) return false;
    } while (!PlainContains(line, "VERTEX"));
    Report(ScanEvent::Begin);
    for (;;) {
      double x = 0, y = 0;
      if (!Skip(5) || !Coordinate(x) || !Skip(1) || !Coordinate(y)) {
        Report(ScanEvent::End);
        return false;
      }
      Report(ScanEvent::Vertex, x, y);
      if (!Skip(3) || !lines_.Read(line)) {
        Report(ScanEvent::End);
        return false;
      }
      if (PlainContains(line, "SEQEND")) {
        Report(ScanEvent::End);
        return true;
      }
    }
  }

 public:
  // Runs one scan to its end or to its coordinate error.
  FUZZ_UNTRACED void Run(bool polylines, std::string_view key) {
    try {
      if (polylines) {
        Polylines(key);
      } else {
        LineEntities(key);
      }
    } catch (const Stop&) {
    }
  }

 private:
  PlainLines lines_;
  ScanEvents& events_;
};

}  // namespace fuzzing
