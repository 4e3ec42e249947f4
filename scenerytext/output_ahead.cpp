#include "output_ahead.h"

#include <system_error>
#include <utility>

#include "message_text.h"
#include "platform.h"

namespace scenery {

OutputAhead::~OutputAhead() {
  if (output_ != nullptr) output_->WhenFull(nullptr);
  Drop();
}

bool OutputAhead::Start(OutputFile& output, Part part) {
  if (thread_.joinable() || scratch_ || platform::ProcessorsToRunOn() < 2) return false;
  platform::FileHandle file = platform::CreateScratchFile(output.Name());
  if (file == platform::kNoFile) return false;
  scratch_ = std::make_unique<OutputFile>();
  scratch_->Adopt(file, MessageText("a temporary file beside ", output.Name()));
  part_ = std::move(part);
  finished_ = false;
  firstProcessor_ = platform::CurrentProcessor();
  try {
    thread_ = std::thread([this] { Write(); });
  } catch (const std::system_error&) {
    scratch_.reset();
    return false;
  }
  output_ = &output;
  output.WhenFull([this] { return Drop(); });
  return true;
}

void OutputAhead::Write() noexcept {
  try {
    platform::LeaveEndingSignalsToTheMainThread();
    platform::MoveOffProcessor(firstProcessor_);
    part_(*scratch_);
    scratch_->Flush();
    finished_ = true;
  } catch (...) {
    finished_ = false;
  }
}

bool OutputAhead::Finish(OutputFile& output) {
  if (thread_.joinable()) thread_.join();
  if (output_ != nullptr) output_->WhenFull(nullptr);
  output_ = nullptr;
  if (!scratch_) return false;
  if (!finished_) {
    scratch_.reset();
    return false;
  }
  std::unique_ptr<OutputFile> part = std::move(scratch_);
  output.Append(*part);
  return true;
}

bool OutputAhead::Drop() {
  if (thread_.joinable()) thread_.join();
  if (!scratch_) return false;
  // Closing the scratch file frees its disk space.
  scratch_.reset();
  return true;
}

}  // namespace scenery
