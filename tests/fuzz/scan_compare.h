// Checks of the drawing reader against the plain reference, shared by the
// fuzz target and the tests that replay its findings: each returns what
// differed, or an empty text.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "dxf_reader.h"
#include "file_errors.h"
#include "line_reader.h"
#include "plain_scan.h"

namespace fuzzing {

// Records the events and checks their order: Selected, then Begin, Vertex*
// and End, where only the end of the drawing may stop a polyline early.
class RecordingSink final : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  explicit RecordingSink(ScanEvents& events) : events_(events) {}

  // The first event out of order, or empty.
  const std::string& Problem() const { return problem_; }

  FUZZ_UNTRACED void OnPolylineSelected() override {
    if (state_ != State::Idle) Note("OnPolylineSelected inside a polyline");
    state_ = State::Selected;
    events_.push_back(ScanEvent(ScanEvent::Selected));
  }
  FUZZ_UNTRACED void OnPolylineBegin() override {
    if (state_ != State::Selected) Note("OnPolylineBegin without OnPolylineSelected");
    state_ = State::Open;
    events_.push_back(ScanEvent(ScanEvent::Begin));
  }
  FUZZ_UNTRACED void OnVertex(double x, double y) override {
    if (state_ != State::Open) Note("OnVertex outside a polyline");
    events_.push_back(ScanEvent(ScanEvent::Vertex, x, y));
  }
  FUZZ_UNTRACED void OnPolylineEnd() override {
    if (state_ != State::Open) Note("OnPolylineEnd without OnPolylineBegin");
    state_ = State::Idle;
    events_.push_back(ScanEvent(ScanEvent::End));
  }
  FUZZ_UNTRACED void OnSegment(double x1, double y1, double x2, double y2) override {
    events_.push_back(ScanEvent(ScanEvent::Segment, x1, y1, x2, y2));
  }

  // A scan that ran to the end may leave only a selection without a VERTEX.
  FUZZ_UNTRACED void CheckFinished() {
    if (state_ == State::Open) Note("scan ended inside an open polyline");
  }

 private:
  FUZZ_UNTRACED void Note(const char* problem) {
    if (problem_.empty()) problem_ = problem;
  }

  enum class State { Idle, Selected, Open };
  State state_ = State::Idle;
  ScanEvents& events_;
  std::string problem_;
};

FUZZ_UNTRACED inline bool ValuesFit(const ScanEvents& events) {
  for (const ScanEvent& event : events) {
    for (double value : event.values) {
      double rounded = scenery::RoundCoordinate(value);
      if (std::abs(rounded - value) > 0.5) return false;
    }
  }
  return true;
}

enum class Scan { Polylines, Lines };

// Empty when the scan of `bytes`, already opened in `reader`, kept its order
// and gave what the plain scan gives; otherwise what differed.
FUZZ_UNTRACED inline std::string CompareScan(scenery::DxfReader& reader, std::string_view bytes,
                                             Scan scan, std::string_view key) {
  if (!scenery::RewindDxf(reader)) return "the drawing cannot be reopened";
  ScanEvents fast;
  RecordingSink sink(fast);
  bool stopped = false;
  try {
    if (scan == Scan::Polylines) {
      scenery::ScanPolylines(reader, key, sink);
    } else {
      scenery::ScanLineEntities(reader, key, sink);
    }
  } catch (const scenery::CoordinateError& error) {
    ScanEvent event(error.kind == scenery::CoordinateError::Kind::InvalidNumber
                        ? ScanEvent::InvalidNumber
                        : ScanEvent::OutOfRange);
    event.lineNumber = error.lineNumber;
    event.text = std::string(error.text.view());
    fast.push_back(event);
    stopped = true;
  }
  if (!stopped) sink.CheckFinished();
  if (!sink.Problem().empty()) return sink.Problem();
  if (!stopped && !reader.Lines().AtEnd()) return "a scan stopped before the end of the drawing";
  if (!ValuesFit(fast)) return "a delivered coordinate does not fit";

  ScanEvents plain;
  fuzzing::PlainScan reference(bytes, plain);
  reference.Run(scan == Scan::Polylines, key);
  if (fast != plain) return "the scan's events differ from the plain scan's";
  if (!stopped && reader.Lines().LineNumber() != reference.Lines().LineNumber()) {
    return "the scan counted another number of lines than the plain scan";
  }
  return {};
}

// Mixed calls of the line reader against the plain splitter; the choice of
// call follows the bytes, so the fuzzer steers it.
FUZZ_UNTRACED inline std::string CompareLineReader(std::string_view path, std::string_view bytes) {
  scenery::LineReader reader;
  if (!reader.Open(path)) return "the drawing cannot be opened";
  fuzzing::PlainLines plain(bytes);
  static constexpr std::string_view kWords[] = {"POLYLINE", "LINE", "VERTEX", "SEQEND"};
  std::uint32_t choice = 2166136261u;
  for (std::size_t step = 0;; ++step) {
    choice =
        (choice ^ (step < bytes.size() ? static_cast<unsigned char>(bytes[step]) : 0u)) * 16777619u;
    std::string_view expected;
    std::string_view line;
    bool got = false;
    bool want = false;
    switch (choice % 4) {
      case 0:
        got = reader.ReadLine(line);
        want = plain.Read(expected);
        break;
      case 1: {
        bool atEnd = reader.AtEnd();
        if (atEnd != plain.AtEnd()) return "AtEnd differs from the plain splitter";
        continue;
      }
      default: {
        std::string_view word = kWords[(choice >> 8) % 4];
        auto place = word == "LINE" ? scenery::WordPlace::AtStart : scenery::WordPlace::Anywhere;
        got = reader.ReadLineWith(word, place, line);
        for (;;) {
          want = plain.Read(expected);
          if (!want) break;
          bool holds = place == scenery::WordPlace::AtStart ? PlainStartsWith(expected, word)
                                                            : PlainContains(expected, word);
          if (holds) break;
        }
        break;
      }
    }
    if (got != want) return "the line reader ends elsewhere than the plain splitter";
    if (line != expected) return "the line reader read another line than the plain splitter";
    // Asked now and then: after a bulk skip the reader counts its lines anew.
    if ((!got || (choice >> 16) % 32 == 0) && reader.LineNumber() != plain.LineNumber()) {
      return "the line reader counts lines otherwise than the plain splitter";
    }
    if (!got) return {};
  }
}

}  // namespace fuzzing
