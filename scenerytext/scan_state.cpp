/*
 * Follows one request through the lines of a drawing and appends what it finds to one spool
 * stream. The caller finds the name lines and a polyline's first VERTEX line; from there the state
 * waits, counting `skip` down and examining the line that follows. A selected LINE becomes one
 * segment record, a selected polyline a run of records from kSelected to kEnd. ReadOn may take
 * whole vertices or LINEs from the window at once, and otherwise goes step by step; both ways must
 * agree on line counts, limits and records.
 */
#include "scan_state.h"

#include <algorithm>

#include "coordinate_number.h"
#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr std::string_view kSeqend = "SEQEND";

// The line from `start` to its end `end` (its LF or lone CR), which the
// window's buffer goes on past: a plain number that `limits` hold, and its
// whole number. In line: it runs twice a vertex.
inline bool ShortCoordinate(const char* start, const char* end, CoordinateRange limits,
                            coordinate_detail::ShortPlain& number, std::int32_t& whole) {
  const std::string_view text = TrimLeadingView(WindowLines::Text(start, end));
  std::size_t length = 0;
  if (!coordinate_detail::SplitShortPlain(text.data(), text.data() + text.size(), number, length)) {
    return false;
  }
  const std::int64_t rounded = coordinate_detail::WholeOf(number);
  // False is no error yet: the steps then read the same text again and decide whether it is one.
  if (rounded < limits.lowest || rounded > limits.highest) return false;
  whole = static_cast<std::int32_t>(rounded);
  return true;
}

}  // namespace

// The tags are chosen by `whole_`, so it must stay declared before them.
ScanState::ScanState(const EntityRequest& request, std::size_t stream)
    : request_(request),
      stream_(stream),
      whole_(request.use == CoordinateUse::WholeNumber),
      vertexTag_(whole_ ? record::kWholeVertex : record::kVertex),
      segmentTag_(whole_ ? record::kWholeSegment : record::kSegment) {}

// `steps_` also tells which entity is being read: other methods compare it with the two tables.
void ScanState::StartSteps(const Step* steps, char tag, int coordinates) {
  steps_ = steps;
  step_ = 0;
  if (whole_) {
    pending_.StartWhole(tag);
  } else {
    pending_.Start(tag, coordinates);
  }
  Expect(steps_[0].skip, steps_[0].action);
}

// Runs only after a coordinate, and both tables end with another action, so the index stays inside
// the table.
void ScanState::NextStep() {
  ++step_;
  Expect(steps_[step_].skip, steps_[step_].action);
}

// Only the first VERTEX line comes through here; TestSeqend starts the later vertices, so kBegin
// is written once a polyline.
void ScanState::FoundVertex(EntitySpool& spool) {
  Put(spool, record::kBegin);
  StartSteps(kVertexSteps, vertexTag_, 2);
}

void ScanState::ReadOn(WindowLines& window, EntitySpool& spool, LineReader& lines) {
  while (mode == Mode::Wait) {
    // Taking an entity whole counts lines from its VERTEX or key line, so no line may have been
    // passed yet. A partly spent skip, or the 0 set after a blank line, rules it out.
    if (step_ == 0 && steps_ == kVertexSteps && skip == kVertexSteps[0].skip) {
      if (TakeWholeVertices(window, spool)) continue;
    } else if (step_ == 0 && steps_ == kLineSteps && skip == kLineSteps[0].skip) {
      if (TakeWholeLine(window, spool)) continue;
    }
    if (skip > 0) {
      // What the window could not pass stays in `skip`: with 5 to pass and 2 lines left, 3 remain
      // for the next window.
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
    // The content of this line is ignored; it is the third after Y2, and the search for a name
    // starts behind it.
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
    return;
  }
  spool.CountEntity(stream_);
  // A LINE has its coordinates at fixed lines after the key, so its steps start now. A polyline
  // first needs its VERTEX line found by the caller.
  if (request_.kind == EntityKind::Line) {
    StartSteps(kLineSteps, segmentTag_, 4);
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
    StartSteps(kVertexSteps, vertexTag_, 2);
  }
}

// A coordinate may stand after blank lines: each is examined in turn.
void ScanState::ReadCoordinate(std::string_view line, EntitySpool& spool, LineReader& lines,
                               WindowLines* window) {
  std::string_view text = TrimLeadingView(line);
  // Step and action stay as they are, so the next line is examined for the same coordinate.
  if (text.empty()) {
    skip = 0;
    return;
  }
  std::size_t length = 0;
  const CoordinateNumber number = ConvertCoordinateRun(text, length);
  text = text.substr(0, length);
  // The 32-bit test comes first, so RoundCoordinate is called only on values that fit.
  bool fits = number.result == NumberText::Valid && RoundedFitsInt32(number.value);
  if (fits && request_.limits != kWholeRange) {
    fits = request_.limits.Holds(RoundCoordinate(number.value));
  }
  if (!fits) {
    char problem[4 + 10 + ShortText::kCapacity];
    auto kind = number.result == NumberText::Invalid ? CoordinateError::Kind::InvalidNumber
                                                     : CoordinateError::Kind::OutOfRange;
    // Lines taken from a window were not counted by `lines`, so it must catch up before
    // LineNumber() is asked. Without a window it has just read this line.
    if (window != nullptr) lines.TakeWindow(window->Position());
    char* end = record::PutProblem(problem, kind, lines.LineNumber(), text);
    Stop(spool, problem, static_cast<std::size_t>(end - problem));
    return;
  }
  if (whole_) {
    pending_.AddWhole(RoundCoordinate(number.value));
  } else {
    pending_.Add(number, text);
  }
  // A vertex goes out as soon as Y is read, while a segment stays pending until its LineEnd step
  // or the end of the drawing.
  if (steps_ == kVertexSteps && pending_.Count() == 2) {
    spool.Append(stream_, pending_.Data(), pending_.Size());
  }
  NextStep();
}

// The record of a vertex or a segment read at once.
void ScanState::PutCoordinates(EntitySpool& spool, const coordinate_detail::ShortPlain* numbers,
                               const std::int32_t* wholes, int count) {
  const char tag = count == 2 ? vertexTag_ : segmentTag_;
  if (whole_ && count == 2) {
    char* out = spool.Reserve(stream_, record::kWholeVertexBytes);
    record::PutWholeVertex(out, wholes[0], wholes[1]);
    spool.Commit(stream_, record::kWholeVertexBytes);
    return;
  }
  record::CoordinateRecord coordinates;
  if (whole_) {
    coordinates.StartWhole(tag);
  } else {
    coordinates.Start(tag, count);
  }
  for (int i = 0; i < count; ++i) {
    if (whole_) {
      coordinates.AddWhole(wholes[i]);
      continue;
    }
    const coordinate_detail::ShortPlain& n = numbers[i];
    CoordinateNumber number;
    number.result = NumberText::Valid;
    number.plain = true;
    number.negative = n.negative;
    number.fractionDigits = static_cast<std::uint8_t>(n.fractionDigits);
    // The digits are joined into one whole number: 12.345 gives 12 * 1000 + 345 = 12345, with 3
    // fraction digits.
    number.digits = n.integer * coordinate_detail::kPowersOfTenWhole[n.fractionDigits] +
                    coordinate_detail::FractionValue(n);
    coordinates.Add(number, {});
  }
  spool.Append(stream_, coordinates.Data(), coordinates.Size());
}

// From each VERTEX line: five lines, X, one line, Y, three lines, and the
// line after the vertex, which ends the polyline or is the next VERTEX line.
bool ScanState::TakeWholeVertices(WindowLines& window, EntitySpool& spool) {
  bool took = false;
  for (;;) {
    const WindowLines before = window;
    const char* ends[12];
    coordinate_detail::ShortPlain numbers[2];
    std::int32_t wholes[2];
    // The window stands behind the VERTEX line, so ends[0] to ends[4] close the five lines passed.
    // X lies between ends[4] and ends[5], Y between ends[6] and ends[7], and the twelfth line, up
    // to ends[11], is the one after the vertex.
    if (!window.TakeLineEnds(12, ends) ||
        !ShortCoordinate(ends[4] + 1, ends[5], request_.limits, numbers[0], wholes[0]) ||
        !ShortCoordinate(ends[6] + 1, ends[7], request_.limits, numbers[1], wholes[1])) {
      // Only the vertex just tried is given back. Step, skip and `pending_` were not touched, so
      // the steps can start at this vertex.
      window = before;
      return took;
    }
    took = true;
    PutCoordinates(spool, numbers, wholes, 2);
    if (HoldsWord(WindowLines::Text(ends[10] + 1, ends[11]), kSeqend, WordPlace::Anywhere)) {
      Put(spool, record::kEnd);
      steps_ = nullptr;
      mode = Mode::SearchName;
      return true;
    }
  }
}

// From the key line: one line, X1, one line, Y1, three lines, X2, one line,
// Y2, and the three lines to the next entity.
bool ScanState::TakeWholeLine(WindowLines& window, EntitySpool& spool) {
  const WindowLines before = window;
  const char* ends[13];
  coordinate_detail::ShortPlain numbers[4];
  std::int32_t wholes[4];
  // Nothing is written before all four numbers hold, so giving the window back undoes the attempt
  // completely. X2 follows ends[6], as the three lines after Y1 end at ends[4] to ends[6].
  if (!window.TakeLineEnds(13, ends) ||
      !ShortCoordinate(ends[0] + 1, ends[1], request_.limits, numbers[0], wholes[0]) ||
      !ShortCoordinate(ends[2] + 1, ends[3], request_.limits, numbers[1], wholes[1]) ||
      !ShortCoordinate(ends[6] + 1, ends[7], request_.limits, numbers[2], wholes[2]) ||
      !ShortCoordinate(ends[8] + 1, ends[9], request_.limits, numbers[3], wholes[3])) {
    window = before;
    return false;
  }
  PutCoordinates(spool, numbers, wholes, 4);
  steps_ = nullptr;
  mode = Mode::SearchName;
  return true;
}

// Comes with four coordinates from the LineEnd step, perhaps fewer from AtEnd: a LINE cut off
// after Y1 gets X2 and Y2 as 0.
void ScanState::FinishSegment(EntitySpool& spool) {
  // Coordinates the drawing ended before read as 0.
  while (pending_.Count() < 4) {
    if (whole_) {
      pending_.AddWhole(0);
    } else {
      pending_.AddZero();
    }
  }
  spool.Append(stream_, pending_.Data(), pending_.Size());
  steps_ = nullptr;
}

// A vertex with only its X read is dropped, but its polyline is still ended. A scan waiting for a
// key line must write nothing, which is why the ways out of an entity clear `steps_`.
void ScanState::AtEnd(EntitySpool& spool) {
  if (mode == Mode::Wait && steps_ == kLineSteps) FinishSegment(spool);
  if (mode == Mode::Wait && steps_ == kVertexSteps) Put(spool, record::kEnd);
  mode = Mode::Done;
}

void ScanState::ReadFailed(EntitySpool& spool) {
  // A stream already ended, by the drawing's end or a bad number, gets no second closing record.
  if (mode == Mode::Done) return;
  const char failure = record::kReadFailure;
  Stop(spool, &failure, 1);
}

// Unlike AtEnd, this leaves a half-read vertex or segment unwritten.
void ScanState::Stop(EntitySpool& spool, const char* record, std::size_t size) {
  spool.Append(stream_, record, size);
  steps_ = nullptr;
  mode = Mode::Done;
}

}  // namespace scenery
