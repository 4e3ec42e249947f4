#include "scan_state.h"

#include "coordinate_number.h"
#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

void ScanState::StartSteps(const Step* steps, char tag) {
  steps_ = steps;
  step_ = 0;
  coordinates_ = 0;
  pending_[0] = tag;
  pendingSize_ = 1;
  Expect(steps_[0].skip, steps_[0].action);
}

void ScanState::NextStep() {
  ++step_;
  Expect(steps_[step_].skip, steps_[step_].action);
}

void ScanState::FoundVertex(EntitySpool& spool) {
  Put(spool, record::kBegin);
  StartSteps(kVertexSteps, record::kVertex);
}

void ScanState::Examine(std::string_view line, EntitySpool& spool, const LineReader& lines) {
  switch (action_) {
    case Action::Key:
      if (!SameText(TrimLeadingView(line), request_.layerKey)) {
        mode = Mode::SearchName;
      } else if (request_.kind == EntityKind::Line) {
        StartSteps(kLineSteps, record::kSegment);
      } else {
        Put(spool, record::kSelected);
        steps_ = nullptr;
        mode = Mode::SearchVertex;
      }
      break;
    case Action::Coordinate:
      ReadCoordinate(line, spool, lines);
      break;
    case Action::LineEnd:
      FinishSegment(spool);
      mode = Mode::SearchName;
      break;
    case Action::SeqendTest:
      if (HoldsWord(line, "SEQEND", WordPlace::Anywhere)) {
        Put(spool, record::kEnd);
        steps_ = nullptr;
        mode = Mode::SearchName;
      } else {
        StartSteps(kVertexSteps, record::kVertex);  // the line is taken as a VERTEX line
      }
      break;
  }
}

// A coordinate may stand after blank lines: each is examined in turn.
void ScanState::ReadCoordinate(std::string_view line, EntitySpool& spool, const LineReader& lines) {
  std::string_view text = TrimLeadingView(line);
  if (text.empty()) {
    skip = 0;
    return;
  }
  std::size_t length = 0;
  const CoordinateNumber number = ConvertCoordinateRun(text, length);
  text = text.substr(0, length);
  bool fits = number.result == NumberText::Valid && RoundedFitsInt32(number.value);
  if (fits && (request_.lowest != INT32_MIN || request_.highest != INT32_MAX)) {
    std::int32_t whole = RoundCoordinate(number.value);
    fits = whole >= request_.lowest && whole <= request_.highest;
  }
  if (!fits) {
    char problem[4 + 10 + ShortText::kCapacity];
    auto kind = number.result == NumberText::Invalid ? CoordinateError::Kind::InvalidNumber
                                                     : CoordinateError::Kind::OutOfRange;
    char* end = record::PutProblem(problem, kind, lines.LineNumber(), text);
    Stop(spool, problem, static_cast<std::size_t>(end - problem));
    return;
  }
  pendingSize_ = static_cast<std::size_t>(
      record::PutCoordinate(pending_ + pendingSize_, number, text) - pending_);
  ++coordinates_;
  if (steps_ == kVertexSteps && coordinates_ == 2) {
    spool.Append(stream_, pending_, pendingSize_);
  }
  NextStep();
}

void ScanState::FinishSegment(EntitySpool& spool) {
  // Coordinates the drawing ended before read as 0.
  for (; coordinates_ < 4; ++coordinates_) {
    pendingSize_ =
        static_cast<std::size_t>(record::PutZeroCoordinate(pending_ + pendingSize_) - pending_);
  }
  spool.Append(stream_, pending_, pendingSize_);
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
