// SingleRead: one read of the drawing's lines for several scans at once,
// each storing its events in its own stream of a spool. It reads from the
// reader's position to the end of the drawing, or to the reader's stop: the
// split read (split_read.cpp) reads a drawing's two halves this way, side by
// side, and joins them when the first half ends where the second began.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "entity_scan.h"
#include "entity_spool.h"
#include "line_reader.h"
#include "scan_state.h"

namespace scenery {

class SingleRead {
 public:
  enum class Ending : std::uint8_t {
    End,     // the drawing ended, or every scan failed
    Stop,    // the reader came to its stop, the scans still going
    GaveUp,  // (a second half) a scan failed, the drawing could not be read, or cancelled
  };
  // The read of a second half gives up at the first failure, which the read
  // of the first half meets itself when it reads on: only that one knows the
  // line numbers. It gives up, too, once `cancel` is set.
  enum class Half : std::uint8_t { First, Second };

  SingleRead(LineReader& lines, std::span<const EntityRequest> requests, EntitySpool& spool,
             Half half = Half::First, const std::atomic<bool>* cancel = nullptr);

  // Reads on; after a Stop, once the reader's stop is lifted, again.
  // Throws only FileWriteError, for the spool.
  Ending Run();
  // Every scan is looking for the next entity, as a fresh read would.
  bool BetweenEntities() const;

 private:
  using Mode = ScanState::Mode;

  // What the scans want from the next lines.
  struct Wants {
    std::size_t active = 0;
    std::size_t waiting = 0;
    std::size_t failed = 0;
    ScanState* onlyWaiting = nullptr;
    std::uint32_t fewestSkips = 0;  // of the waiting scans
    bool lineName = false;          // some scan searches a LINE name line
    bool polylineName = false;
    bool vertex = false;
  };

  Wants Gather();
  LineWindow ClearWindow(const Wants& wants);
  bool Step();
  bool NextLineBeyond(const WindowLines& window, std::string_view& line);
  bool TakeKeyAtOnce(EntityKind kind, const Wants& wants);
  bool ReadAlone(ScanState& scan, WindowLines& window);
  void Hand(std::string_view line, const Wants& wants, bool clear);

  static constexpr std::string_view kLineName = "LINE";
  static constexpr std::string_view kPolylineName = "POLYLINE";
  static constexpr std::string_view kVertexName = "VERTEX";

  LineReader& lines_;
  EntitySpool& spool_;
  Half half_;
  const std::atomic<bool>* cancel_;
  Ending ending_ = Ending::End;
  std::vector<ScanState> scans_;
  LineSearch lineName_{kLineName, WordPlace::AtStart};
  LineSearch polylineName_{kPolylineName, WordPlace::Anywhere};
  LineSearch vertex_{kVertexName, WordPlace::Anywhere};
};

}  // namespace scenery
