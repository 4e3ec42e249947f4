// The speaker on Windows: the system's beep. Alone in its file, so that a
// test build can put a speaker of its own in its place.
#include <windows.h>

#include "platform.h"

namespace scenery {

void SoundTone(int frequencyHz, int milliseconds) {
  if (milliseconds <= 0) return;
  // Beep takes 37 Hz to 32767 Hz and returns after the tone; without a
  // speaker it fails at once, and the delay is kept by sleeping.
  bool sounded = frequencyHz >= 37 && frequencyHz <= 32767 &&
                 Beep(static_cast<DWORD>(frequencyHz), static_cast<DWORD>(milliseconds)) != 0;
  if (!sounded) Sleep(static_cast<DWORD>(milliseconds));
}

void SilenceSpeaker() {}

}  // namespace scenery
