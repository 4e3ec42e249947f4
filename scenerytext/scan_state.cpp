#include "scan_state.h"

#include <algorithm>

#include "coordinate_number.h"
#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr std::string_view kSeqend = "SEQEND";

}  // namespace

namespace {

int SurelyFittingDigits(CoordinateRange limits) {
  // Below 10^k, a number rounds to at most 10^k.
  const std::int64_t bound = std::min(-std::int64_t{limits.lowest}, std::int64_t{limits.highest});
  int digits = -1;
  for (std::int64_t power = 1; power <= bound && digits < 9; power *= 10) ++digits;
  return digits;
}

}  // namespace

ScanState::ScanState(const EntityRequest& request, std::size_t stream)
    : request_(request),
      stream_(stream),
      surelyFittingDigits_(SurelyFittingDigits(request.limits)) {}

void ScanState::StartSteps(const Step* steps, char tag, int coordinates) {
  steps_ = steps;
  step_ = 0;
  pending_.Start(tag, coordinates);
  Expect(steps_[0].skip, steps_[0].action);
}

void ScanState::NextStep() {
  ++step_;
  Expect(steps_[step_].skip, steps_[step_].action);
}

void ScanState::FoundVertex(EntitySpool& spool) {
  Put(spool, record::kBegin);
  StartSteps(kVertexSteps, record::kVertex, 2);
}

void ScanState::ReadOn(WindowLines& window, EntitySpool& spool, LineReader& lines) {
  while (mode == Mode::Wait) {
    if (step_ == 0 && steps_ == kVertexSteps && skip == kVertexSteps[0].skip) {
      if (TakeWholeVertex(window, spool)) continue;
    } else if (step_ == 0 && steps_ == kLineSteps && skip == kLineSteps[0].skip) {
      if (TakeWholeLine(window, spool)) continue;
    }
    if (skip > 0) {
      skip -= window.Skip(skip);
      if (skip > 0) return;
    }
    std::string_view line;
    if (!window.Next(line)) return;
    Take(line, spool, lines, &window);
  }
}

void ScanState::Take(std::string_view line, EntitySpool& spool, LineReader& lines,
                     WindowLines* window) {
  switch (action_) {
    case Action::Key:
      TakeKey(line, spool);
      break;
    case Action::Coordinate:
      ReadCoordinate(line, spool, lines, window);
      break;
    case Action::LineEnd:
      FinishSegment(spool);
      mode = Mode::SearchName;
      break;
    case Action::SeqendTest:
      TestSeqend(line, spool);
      break;
  }
}

void ScanState::TakeKey(std::string_view line, EntitySpool& spool) {
  if (!SameText(TrimLeadingView(line), request_.layerKey)) {
    mode = Mode::SearchName;
  } else if (request_.kind == EntityKind::Line) {
    StartSteps(kLineSteps, record::kSegment, 4);
  } else {
    Put(spool, record::kSelected);
    steps_ = nullptr;
    mode = Mode::SearchVertex;
  }
}

// The line after a vertex ends the polyline, or is taken as the next VERTEX line.
void ScanState::TestSeqend(std::string_view line, EntitySpool& spool) {
  if (HoldsWord(line, kSeqend, WordPlace::Anywhere)) {
    Put(spool, record::kEnd);
    steps_ = nullptr;
    mode = Mode::SearchName;
  } else {
    StartSteps(kVertexSteps, record::kVertex, 2);
  }
}

// A coordinate may stand after blank lines: each is examined in turn.
void ScanState::ReadCoordinate(std::string_view line, EntitySpool& spool, LineReader& lines,
                               WindowLines* window) {
  std::string_view text = TrimLeadingView(line);
  if (text.empty()) {
    skip = 0;
    return;
  }
  std::size_t length = 0;
  const CoordinateNumber number = ConvertCoordinateRun(text, length);
  text = text.substr(0, length);
  bool fits = number.result == NumberText::Valid && RoundedFitsInt32(number.value);
  if (fits && request_.limits != kWholeRange) {
    fits = request_.limits.Holds(RoundCoordinate(number.value));
  }
  if (!fits) {
    char problem[4 + 10 + ShortText::kCapacity];
    auto kind = number.result == NumberText::Invalid ? CoordinateError::Kind::InvalidNumber
                                                     : CoordinateError::Kind::OutOfRange;
    if (window != nullptr) lines.TakeWindow(window->Position());
    char* end = record::PutProblem(problem, kind, lines.LineNumber(), text);
    Stop(spool, problem, static_cast<std::size_t>(end - problem));
    return;
  }
  pending_.Add(number, text);
  if (steps_ == kVertexSteps && pending_.Count() == 2) {
    spool.Append(stream_, pending_.Data(), pending_.Size());
  }
  NextStep();
}

// The window's buffer goes on past any line in it. Only a number of many
// digits before its point needs its value to be judged.
bool ScanState::PlainCoordinate(std::string_view line, CoordinateNumber& number) const {
  std::string_view text = TrimLeadingView(line);
  std::size_t length = 0;
  if (!coordinate_detail::ConvertShortPlain(text.data(), text.data() + text.size(), number, length,
                                            false)) {
    return false;
  }
  if (number.integerDigits <= surelyFittingDigits_) return true;
  number.value = PlainCoordinateValue(number.digits, number.fractionDigits, number.negative);
  if (!RoundedFitsInt32(number.value)) return false;
  return request_.limits == kWholeRange || request_.limits.Holds(RoundCoordinate(number.value));
}

// From the VERTEX line: five lines, X, one line, Y, three lines, and the line
// after the vertex.
bool ScanState::TakeWholeVertex(WindowLines& window, EntitySpool& spool) {
  const WindowLines before = window;
  const char* xStart = window.SkipTo(5);
  const char* xEnd = xStart != nullptr ? window.SkipTo(1) : nullptr;
  const char* yStart = xEnd != nullptr ? window.SkipTo(1) : nullptr;
  const char* yEnd = yStart != nullptr ? window.SkipTo(1) : nullptr;
  const char* nextStart = yEnd != nullptr ? window.SkipTo(3) : nullptr;
  const char* nextEnd = nextStart != nullptr ? window.SkipTo(1) : nullptr;
  CoordinateNumber x, y;
  if (nextEnd == nullptr || !PlainCoordinate(WindowLines::Text(xStart + 1, xEnd), x) ||
      !PlainCoordinate(WindowLines::Text(yStart + 1, yEnd), y)) {
    window = before;
    return false;
  }
  pending_.Add(x, {});
  pending_.Add(y, {});
  spool.Append(stream_, pending_.Data(), pending_.Size());
  TestSeqend(WindowLines::Text(nextStart + 1, nextEnd), spool);
  return true;
}

// From the key line: one line, X1, one line, Y1, three lines, X2, one line,
// Y2, and the three lines to the next entity.
bool ScanState::TakeWholeLine(WindowLines& window, EntitySpool& spool) {
  const WindowLines before = window;
  static constexpr int kBefore[4] = {1, 1, 3, 1};  // lines passed before each coordinate
  CoordinateNumber coordinates[4];
  for (int i = 0; i < 4; ++i) {
    const char* start = window.SkipTo(kBefore[i]);
    const char* end = start != nullptr ? window.SkipTo(1) : nullptr;
    if (end == nullptr || !PlainCoordinate(WindowLines::Text(start + 1, end), coordinates[i])) {
      window = before;
      return false;
    }
  }
  if (window.SkipTo(3) == nullptr) {
    window = before;
    return false;
  }
  for (const CoordinateNumber& coordinate : coordinates) pending_.Add(coordinate, {});
  spool.Append(stream_, pending_.Data(), pending_.Size());
  steps_ = nullptr;
  mode = Mode::SearchName;
  return true;
}

void ScanState::FinishSegment(EntitySpool& spool) {
  // Coordinates the drawing ended before read as 0.
  while (pending_.Count() < 4) pending_.AddZero();
  spool.Append(stream_, pending_.Data(), pending_.Size());
  steps_ = nullptr;
}

void ScanState::AtEnd(EntitySpool& spool) {
  if (mode == Mode::Wait && steps_ == kLineSteps) FinishSegment(spool);
  if (mode == Mode::Wait && steps_ == kVertexSteps) Put(spool, record::kEnd);
  mode = Mode::Done;
}

void ScanState::ReadFailed(EntitySpool& spool) {
  if (mode == Mode::Done) return;
  const char failure = record::kReadFailure;
  Stop(spool, &failure, 1);
}

void ScanState::Stop(EntitySpool& spool, const char* record, std::size_t size) {
  spool.Append(stream_, record, size);
  steps_ = nullptr;
  mode = Mode::Done;
}

}  // namespace scenery
