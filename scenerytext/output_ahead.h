// OutputAhead: the later part of an output, written on a second thread
// straight into the output's file, where it goes, while the calling thread
// writes the text before it. The part finds out itself where it starts,
// from the text before it, and says so (OutputFile::StartPartAt) before it
// writes. It only saves time: a part that did not come to its end, whatever
// stopped it (a refused coordinate, a full disk, a failed read), is dropped
// with the bytes it wrote, and so is one whose start the caller's text did
// not reach exactly; the caller then writes it itself, meeting what stopped
// it where the output written in one go meets it. While the part runs, a
// full disk for the output drops the part and the room it took before the
// output's write is tried again; the ending signals wait, so that no ending
// leaves the output with the part's bytes past a gap.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "output_file.h"

namespace scenery {

class OutputAhead {
 public:
  // Writes the part into `part`, a part of the output (OutputFile::BecomePartOf).
  using Part = std::function<void(OutputFile& part)>;

  OutputAhead() = default;
  // Waits for the part and drops it, when it was neither taken nor dropped.
  ~OutputAhead();
  OutputAhead(const OutputAhead&) = delete;
  OutputAhead& operator=(const OutputAhead&) = delete;

  // Starts writing `part` into `output`, which must outlive it; false,
  // with nothing started, when the program may run on one processor only,
  // or no thread or second handle of the file can be had. Called on the
  // main thread, which handles the ending signals.
  bool Start(OutputFile& output, Part part);
  // Waits for the part. True when it was written to its end, starting where
  // `output`'s text now ends, and `output` now goes on after it (throws
  // what OutputFile::Flush throws); false when it was dropped, the output
  // ending where its own text ends.
  bool Finish(OutputFile& output);

 private:
  // Waits for the part and drops it with its bytes; false when there was none.
  bool Drop();
  void Stop();
  void Write() noexcept;

  std::unique_ptr<OutputFile> part_;
  Part write_;
  OutputFile* output_ = nullptr;
  int firstProcessor_ = -1;  // where the main thread ran when the part started
  bool finished_ = false;
  bool holding_ = false;  // the ending signals
  std::thread thread_;
};

}  // namespace scenery
