#include "output_ahead.h"

#include <system_error>
#include <utility>

#include "platform.h"

namespace scenery {

OutputAhead::~OutputAhead() {
  Drop();
}

bool OutputAhead::Start(OutputFile& output, Part part) {
  if (thread_.joinable() || part_ || platform::ProcessorsToRunOn() < 2) return false;
  auto file = std::make_unique<OutputFile>();
  if (!file->BecomePartOf(output)) return false;
  part_ = std::move(file);
  write_ = std::move(part);
  finished_ = false;
  firstProcessor_ = platform::CurrentProcessor();
  platform::HoldEndingSignals();
  holding_ = true;
  try {
    thread_ = std::thread([this] { Write(); });
  } catch (const std::system_error&) {
    part_.reset();
    Stop();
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
    write_(*part_);
    finished_ = true;
  } catch (...) {
    finished_ = false;
  }
}

bool OutputAhead::Finish(OutputFile& output) {
  if (thread_.joinable()) thread_.join();
  if (!part_ || !finished_) {
    Drop();
    return false;
  }
  // The output's full buffer goes before the part's bytes; a full disk
  // there still drops the part first.
  output.FlushIfFull();
  if (!part_) return false;
  output.WhenFull(nullptr);
  const bool taken = output.TakePart(*part_);
  part_.reset();
  Stop();
  return taken;
}

bool OutputAhead::Drop() {
  if (thread_.joinable()) thread_.join();
  const bool dropped = part_ != nullptr;
  if (dropped) {
    part_.reset();
    // What the part wrote lies past what the output wrote.
    if (output_ != nullptr) output_->CutBackToWritten();
  }
  Stop();
  return dropped;
}

// The output is its own again: no part, no room made for one, and the
// ending signals handled.
void OutputAhead::Stop() {
  if (output_ != nullptr) output_->WhenFull(nullptr);
  output_ = nullptr;
  if (holding_) {
    holding_ = false;
    platform::ReleaseEndingSignals();
  }
}

}  // namespace scenery
