// The speaker of the translators' test builds: each tone and each silence is
// written to stdout as a line of its own, in turn with the console lines,
// and nothing sounds or waits. Linked ahead of the library, it takes the
// place of the system's speaker.
#include <cstdio>

#include "platform.h"

namespace scenery {

void SoundTone(int frequencyHz, int milliseconds) {
  std::printf("[tone %d Hz, %d ms]\n", frequencyHz, milliseconds);
}

void SilenceSpeaker() {
  std::printf("[silence]\n");
}

}  // namespace scenery
