// Fuzz target: the bytes as a drawing. Both scans for the keys "4", "1" and
// a key taken from the drawing's first line must keep the order of their
// events and give exactly the events, the coordinate errors and the line
// counts of the plain reference; the line reader must read the lines the
// plain splitter reads, however its calls are mixed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dxf_reader.h"
#include "file_errors.h"
#include "line_reader.h"
#include "mem_file.h"
#include "plain_scan.h"

namespace {

using fuzzing::ScanEvent;
using fuzzing::ScanEvents;

[[noreturn]] void Mismatch(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Records the events and checks their order: Selected, then Begin, Vertex*
// and End, where only the end of the drawing may stop a polyline early.
class RecordingSink final : public scenery::PolylineSink, public scenery::SegmentSink {
 public:
  explicit RecordingSink(ScanEvents& events) : events_(events) {}

  void OnPolylineSelected() override {
    if (state_ != State::Idle) Mismatch("OnPolylineSelected inside a polyline");
    state_ = State::Selected;
    events_.push_back(ScanEvent(ScanEvent::Selected));
  }
  void OnPolylineBegin() override {
    if (state_ != State::Selected) Mismatch("OnPolylineBegin without OnPolylineSelected");
    state_ = State::Open;
    events_.push_back(ScanEvent(ScanEvent::Begin));
  }
  void OnVertex(double x, double y) override {
    if (state_ != State::Open) Mismatch("OnVertex outside a polyline");
    events_.push_back(ScanEvent(ScanEvent::Vertex, x, y));
  }
  void OnPolylineEnd() override {
    if (state_ != State::Open) Mismatch("OnPolylineEnd without OnPolylineBegin");
    state_ = State::Idle;
    events_.push_back(ScanEvent(ScanEvent::End));
  }
  void OnSegment(double x1, double y1, double x2, double y2) override {
    events_.push_back(ScanEvent(ScanEvent::Segment, x1, y1, x2, y2));
  }

  // A scan that ran to the end may leave only a selection without a VERTEX.
  void CheckFinished() const {
    if (state_ == State::Open) Mismatch("scan ended inside an open polyline");
  }

 private:
  enum class State { Idle, Selected, Open };
  State state_ = State::Idle;
  ScanEvents& events_;
};

void CheckValues(const ScanEvents& events) {
  for (const ScanEvent& event : events) {
    for (double value : event.values) {
      double rounded = scenery::RoundCoordinate(value);
      if (std::abs(rounded - value) > 0.5) Mismatch("a delivered coordinate does not fit");
    }
  }
}

enum class Scan { Polylines, Lines };

void CompareScan(scenery::DxfReader& reader, std::string_view bytes, Scan scan,
                 std::string_view key) {
  if (!scenery::RewindDxf(reader)) Mismatch("the drawing cannot be reopened");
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
  if (!stopped) {
    sink.CheckFinished();
    if (!reader.Lines().AtEnd()) Mismatch("a scan stopped before the end of the drawing");
  }
  CheckValues(fast);

  ScanEvents plain;
  fuzzing::PlainScan reference(bytes, plain);
  if (scan == Scan::Polylines) {
    reference.Run([key](fuzzing::PlainScan& s) { s.Polylines(key); });
  } else {
    reference.Run([key](fuzzing::PlainScan& s) { s.LineEntities(key); });
  }
  if (fast != plain) Mismatch("the scan's events differ from the plain scan's");
  if (!stopped && reader.Lines().LineNumber() != reference.Lines().LineNumber()) {
    Mismatch("the scan counted another number of lines than the plain scan");
  }
}

// Mixed calls of the line reader against the plain splitter; the choice of
// call follows the bytes, so the fuzzer steers it.
void CompareLineReader(std::string_view path, std::string_view bytes) {
  scenery::LineReader reader;
  if (!reader.Open(path)) Mismatch("the drawing cannot be opened");
  fuzzing::PlainLines plain(bytes);
  static constexpr std::string_view kWords[] = {"POLYLINE", "LINE", "VERTEX", "SEQEND"};
  std::uint32_t choice = 2166136261u;
  for (std::size_t step = 0;; ++step) {
    choice =
        (choice ^ (step < bytes.size() ? static_cast<unsigned char>(bytes[step]) : 0u)) * 16777619u;
    std::string expected;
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
        if (atEnd != plain.AtEnd()) Mismatch("AtEnd differs from the plain splitter");
        continue;
      }
      default: {
        std::string_view word = kWords[(choice >> 8) % 4];
        auto place = word == "LINE" ? scenery::LineReader::WordPlace::AtStart
                                    : scenery::LineReader::WordPlace::Anywhere;
        got = reader.ReadLineWith(word, place, line);
        for (;;) {
          want = plain.Read(expected);
          if (!want) break;
          bool holds =
              place == scenery::LineReader::WordPlace::AtStart
                  ? expected.compare(0, word.size(), word) == 0 && expected.size() >= word.size()
                  : expected.find(word) != std::string::npos;
          if (holds) break;
        }
        break;
      }
    }
    if (got != want) Mismatch("the line reader ends elsewhere than the plain splitter");
    if (line != expected) Mismatch("the line reader read another line than the plain splitter");
    if (reader.LineNumber() != plain.LineNumber()) {
      Mismatch("the line reader counts lines otherwise than the plain splitter");
    }
    if (!got) return;
  }
}

fuzzing::MemFile* drawing = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  drawing = new fuzzing::MemFile("drawing.dxf");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drawing->Fill(data, size);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string firstLine;
  fuzzing::PlainLines(bytes).Read(firstLine);
  const std::string ownKey(fuzzing::PlainTrim(firstLine));

  scenery::DxfReader reader;
  if (!reader.Open(drawing->Path())) Mismatch("the drawing cannot be opened");
  for (std::string_view key :
       {std::string_view("4"), std::string_view("1"), std::string_view(ownKey)}) {
    CompareScan(reader, bytes, Scan::Polylines, key);
    CompareScan(reader, bytes, Scan::Lines, key);
  }
  CompareLineReader(drawing->Path(), bytes);
  return 0;
}
