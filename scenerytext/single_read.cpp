// The single read: every line goes, in turn, to each scan that would read it
// (a waiting scan counts it or examines it, a searching scan tests it), and
// lines that no scan examines and that hold no searched word are passed over
// in bulk. While only one scan is inside an entity it reads its lines alone,
// up to the first line any other scan searches for.
#include "single_read.h"

#include "file_errors.h"
#include "text_helpers.h"

namespace scenery {

SingleRead::SingleRead(LineReader& lines, std::span<const EntityRequest> requests,
                       EntitySpool& spool, Half half, const std::atomic<bool>* cancel)
    : lines_(lines), spool_(spool), half_(half), cancel_(cancel) {
  scans_.reserve(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) scans_.emplace_back(requests[i], i);
}

SingleRead::Ending SingleRead::Run() {
  try {
    while (Step()) {
      if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) return Ending::GaveUp;
    }
  } catch (const FileReadError&) {
    if (half_ == Half::Second) return Ending::GaveUp;
    for (ScanState& scan : scans_) scan.ReadFailed(spool_);
    return Ending::End;
  }
  return ending_;
}

bool SingleRead::BetweenEntities() const {
  for (const ScanState& scan : scans_) {
    if (!scan.BetweenEntities()) return false;
  }
  return true;
}

SingleRead::Wants SingleRead::Gather() {
  Wants wants;
  for (ScanState& scan : scans_) {
    switch (scan.mode) {
      case Mode::SearchName:
        (scan.Kind() == EntityKind::Line ? wants.lineName : wants.polylineName) = true;
        break;
      case Mode::SearchVertex:
        wants.vertex = true;
        break;
      case Mode::Wait:
        if (wants.waiting == 0 || scan.skip < wants.fewestSkips) wants.fewestSkips = scan.skip;
        ++wants.waiting;
        wants.onlyWaiting = &scan;
        break;
      case Mode::Done:
        // Before the end of the drawing only a failure ends a scan.
        ++wants.failed;
        continue;
    }
    ++wants.active;
  }
  return wants;
}

LineWindow SingleRead::ClearWindow(const Wants& wants) {
  LineSearch* searches[3];
  std::size_t count = 0;
  if (wants.lineName) searches[count++] = &lineName_;
  if (wants.polylineName) searches[count++] = &polylineName_;
  if (wants.vertex) searches[count++] = &vertex_;
  return lines_.ClearLines(std::span<LineSearch* const>(searches, count));
}

// Handles the next line (or lines); false when the read ends, as ending_ says.
bool SingleRead::Step() {
  const Wants wants = Gather();
  if (half_ == Half::Second && wants.failed > 0) {
    ending_ = Ending::GaveUp;
    return false;
  }
  if (wants.active == 0) {
    ending_ = Ending::End;
    return false;
  }
  WindowLines window(ClearWindow(wants));
  if (wants.waiting == 1 && ReadAlone(*wants.onlyWaiting, window)) return true;

  std::uint32_t skips = wants.fewestSkips;
  std::string_view line;
  bool clear = false;
  if (wants.waiting == 0) {
    // No scan examines the window's lines, and none holds a searched word.
    lines_.TakeWindow(window.Fence());
  } else {
    if (skips > 0) {
      std::uint32_t passed = window.Skip(skips);
      for (ScanState& scan : scans_) {
        if (scan.mode == Mode::Wait) scan.skip -= passed;
      }
      skips -= passed;
    }
    clear = skips == 0 && window.Next(line);
    lines_.TakeWindow(window.Position());
  }
  if (!clear && !NextLineBeyond(window, line)) {
    if (lines_.AtStop()) {
      // The drawing goes on past the stop: the scans wait there.
      ending_ = Ending::Stop;
      return false;
    }
    for (ScanState& scan : scans_) scan.AtEnd(spool_);
    ending_ = Ending::End;
    return false;
  }
  Hand(line, wants, clear);
  return true;
}

// The line at the fence, from the buffer when it is whole there, else as
// the reader reads it; false at the end of the drawing.
bool SingleRead::NextLineBeyond(const WindowLines& window, std::string_view& line) {
  WindowLines beyond(window.Beyond());
  if (window.Position() == window.Fence() && beyond.Next(line)) {
    lines_.TakeWindow(beyond.Position());
    return true;
  }
  return lines_.ReadLine(line);
}

// With every scan searching, the name line of an entity of one kind: the
// scans of that kind take its key line four lines on at once, when the
// lines up to it hold no word another scan searches for.
bool SingleRead::TakeKeyAtOnce(EntityKind kind, const Wants& wants) {
  LineSearch* searches[2];
  std::size_t count = 0;
  if (kind == EntityKind::Polyline && wants.lineName) searches[count++] = &lineName_;
  if (kind == EntityKind::Line && wants.polylineName) searches[count++] = &polylineName_;
  if (wants.vertex) searches[count++] = &vertex_;
  WindowLines next(lines_.ClearLines(std::span<LineSearch* const>(searches, count)));
  std::string_view keyLine;
  if (next.Skip(3) != 3 || !next.Next(keyLine)) return false;
  lines_.TakeWindow(next.Position());
  for (ScanState& scan : scans_) {
    if (scan.mode == Mode::SearchName && scan.Kind() == kind) scan.FoundKeyLine(keyLine, spool_);
  }
  return true;
}

// The only waiting scan reads the window's lines, none of which another
// scan searches for; false when it could not take one.
bool SingleRead::ReadAlone(ScanState& scan, WindowLines& window) {
  const char* start = window.Position();
  scan.ReadOn(window, spool_, lines_);
  lines_.TakeWindow(window.Position());
  return window.Position() != start;
}

// One line to every scan: counted, examined or tested for its word. A
// line from the clear window holds no searched word.
void SingleRead::Hand(std::string_view line, const Wants& wants, bool clear) {
  const bool lineName = !clear && wants.lineName && HoldsWord(line, kLineName, WordPlace::AtStart);
  const bool polylineName =
      !clear && wants.polylineName && HoldsWord(line, kPolylineName, WordPlace::Anywhere);
  const bool vertex = !clear && wants.vertex && HoldsWord(line, kVertexName, WordPlace::Anywhere);
  if (wants.waiting == 0 && lineName != polylineName && !vertex &&
      TakeKeyAtOnce(lineName ? EntityKind::Line : EntityKind::Polyline, wants)) {
    return;
  }
  for (ScanState& scan : scans_) {
    switch (scan.mode) {
      case Mode::Wait:
        if (scan.skip > 0) {
          --scan.skip;
        } else {
          scan.Examine(line, spool_, lines_);
        }
        break;
      case Mode::SearchName:
        if (scan.Kind() == EntityKind::Line ? lineName : polylineName) scan.FoundName();
        break;
      case Mode::SearchVertex:
        if (vertex) scan.FoundVertex(spool_);
        break;
      case Mode::Done:
        break;
    }
  }
}

}  // namespace scenery
