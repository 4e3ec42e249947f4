// OutputAhead: the later part of an output, written on a second thread
// while the calling thread writes the part before it: into a scratch file
// beside the output (platform.h), appended to the output whole once the part
// before it stands. It only saves time. A part that did not come to its end,
// whatever stopped it (a refused coordinate, a scratch file the disk
// refused, a failed read), is dropped whole, and the caller writes it
// itself, meeting what stopped it where the output written in one go meets
// it. While the part is being written, a full disk for the output drops the
// part, and the room it took, before the output's write is tried again. While
// it is appended, the disk holds it twice for a moment, as the read's own
// scratch file holds the records: a disk too full for that is the output's
// write error.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "output_file.h"

namespace scenery {

class OutputAhead {
 public:
  // Writes the part into the file it is given.
  using Part = std::function<void(OutputFile&)>;

  OutputAhead() = default;
  // Waits for the part and drops it, when it was neither taken nor dropped.
  ~OutputAhead();
  OutputAhead(const OutputAhead&) = delete;
  OutputAhead& operator=(const OutputAhead&) = delete;

  // Starts writing `part` beside `output`, which must outlive it; false,
  // with nothing started, when the program may run on one processor only,
  // or no thread or scratch file can be had. Called on the main thread,
  // which makes the program's files.
  bool Start(OutputFile& output, Part part);
  // Waits for the part. True when it was written to its end, and it is now
  // appended to `output` (which throws what OutputFile::Append throws);
  // false when it was dropped, with nothing appended.
  bool Finish(OutputFile& output);

 private:
  // Waits for the part and drops it; false when there was none.
  bool Drop();
  void Write() noexcept;

  std::unique_ptr<OutputFile> scratch_;
  Part part_;
  OutputFile* output_ = nullptr;
  int firstProcessor_ = -1;  // where the main thread ran when the part started
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace scenery
