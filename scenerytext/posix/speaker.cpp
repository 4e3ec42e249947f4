// The speaker on POSIX systems: none is driven, but each tone's duration is
// kept. Alone in its file, so that a test build can put a speaker of its own
// in its place.
#include <chrono>
#include <thread>

#include "platform.h"

namespace scenery {

void SoundTone(int /*frequencyHz*/, int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SilenceSpeaker() {}

}  // namespace scenery
