// The single read of a large drawing on two processors. From a split point
// about halfway through the rest of the drawing (split_point.h), a second
// thread reads on to the end with fresh scans, through a reader of its own
// over the same open file and into a spool of its own, while the first
// thread reads up to the split point and stops there. A fresh scan looks for
// the next entity; so the second thread's records are exactly those the
// first thread's scans would have stored past the split point when each of
// them is looking for the next entity there too, and the first thread's
// reader stands there between two lines. The first thread checks this when
// it gets there: then each stream of its spool goes on with the second
// spool's, and the read is done. Otherwise, and whenever the second thread
// gave up, its records are dropped and the first thread reads on alone, as
// it would have without a split. The second thread starts on another
// processor than the first's: some systems would run both on one.
//
// The second thread gives up at anything out of the ordinary: a coordinate
// its scans refuse (only the first thread knows that line's number), a read
// that fails, a spool that takes no more. What it meets, the first thread
// meets again when it reads on, and raises as before. The second spool's
// scratch file is made by the first thread before the second starts, as any
// other, so that no ending of the run leaves it behind; while the second
// thread's records take disk space, a full disk for the first thread's
// spool drops them, and the first thread reads on alone: it meets a full
// disk only where the read alone would have.
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include "entity_scan.h"
#include "file_errors.h"
#include "line_reader.h"
#include "platform.h"
#include "single_read.h"
#include "split_point.h"

namespace scenery {

namespace {

// The thread that reads the second half, and what it has read. Kept in
// cache lines of its own: the first thread's reading state beside it would
// make each thread wait for the other's writes.
class alignas(64) SecondHalf {
 public:
  SecondHalf() = default;
  SecondHalf(const SecondHalf&) = delete;
  SecondHalf& operator=(const SecondHalf&) = delete;
  ~SecondHalf() { Drop(); }

  // Starts reading the file of `whole` from `offset` on; false, with nothing
  // started, when it cannot start.
  bool Start(const LineReader& whole, std::uint64_t offset, std::span<const EntityRequest> requests,
             const EntitySpool& like) {
    try {
      spool_ = like.Alike();
      lines_.OpenPart(whole, offset);
      firstProcessor_ = platform::CurrentProcessor();
      thread_ = std::thread([this, requests] { Read(requests); });
    } catch (const FileWriteError&) {
      spool_.reset();
      return false;
    } catch (const std::system_error&) {
      spool_.reset();
      return false;
    }
    return true;
  }

  // Waits for the thread: the spool it filled when it read to the end of
  // the drawing, else null.
  std::unique_ptr<EntitySpool> Finish() {
    if (thread_.joinable()) thread_.join();
    if (!finished_) spool_.reset();
    return std::move(spool_);
  }

  // Stops the thread and drops its records; false when there was none.
  bool Drop() {
    if (!thread_.joinable() && !spool_) return false;
    cancel_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    spool_.reset();  // closing its file frees its disk space
    return true;
  }

 private:
  // Nothing leaves the thread: what it cannot read, the first thread reads.
  void Read(std::span<const EntityRequest> requests) noexcept {
    try {
      platform::LeaveEndingSignalsToTheMainThread();
      platform::MoveOffProcessor(firstProcessor_);
      SingleRead read(lines_, requests, *spool_, SingleRead::Half::Second, &cancel_);
      finished_ = read.Run() == SingleRead::Ending::End;
    } catch (...) {
      finished_ = false;
    }
  }

  LineReader lines_;
  std::unique_ptr<EntitySpool> spool_;
  std::atomic<bool> cancel_{false};
  int firstProcessor_ = -1;  // where the first thread ran when this one started
  bool finished_ = false;
  std::thread thread_;
};

// About halfway through the rest of a drawing large enough, on a machine
// with a second processor.
std::optional<std::uint64_t> SplitPoint(const LineReader& lines, const SplitOptions& options) {
  const unsigned processors =
      options.processors != 0 ? options.processors : platform::ProcessorsToRunOn();
  if (processors < 2 || !lines.IsOpen()) return std::nullopt;
  const std::int64_t size = platform::SizeOf(lines.File());
  const std::uint64_t from = lines.Position();
  if (size < 0 || static_cast<std::uint64_t>(size) <= from) return std::nullopt;
  const std::uint64_t rest = static_cast<std::uint64_t>(size) - from;
  if (rest < options.fromBytes) return std::nullopt;
  const auto end = static_cast<std::uint64_t>(size);
  return FindSplitPoint(lines.File(), SplitSearchStart(from, end), end);
}

}  // namespace

SplitOutcome ScanEntitiesOnce(DxfReader& drawing, std::span<const EntityRequest> requests,
                              EntitySpool& spool, const SplitOptions& options) {
  LineReader& lines = drawing.Lines();
  SingleRead first(lines, requests, spool);
  const std::optional<std::uint64_t> split = SplitPoint(lines, options);
  auto secondHalf = std::make_unique<SecondHalf>();
  SecondHalf& second = *secondHalf;
  if (!split || !lines.StopAt(*split) || !second.Start(lines, *split, requests, spool)) {
    lines.ReadPastStop();
    first.Run();
    return SplitOutcome::Whole;
  }
  struct RoomGuard {
    EntitySpool& spool;
    ~RoomGuard() { spool.WhenFull(nullptr); }
  } guard{spool};
  spool.WhenFull([&] {
    lines.ReadPastStop();
    return second.Drop();
  });

  if (first.Run() == SingleRead::Ending::Stop) {
    std::unique_ptr<EntitySpool> rest = second.Finish();
    if (rest && first.BetweenEntities()) {
      spool.Continue(std::move(rest));
      return SplitOutcome::Joined;
    }
    rest.reset();
    lines.ReadPastStop();
    first.Run();
  }
  second.Drop();
  return SplitOutcome::Dropped;
}

}  // namespace scenery
