// The switch is set once, before anything sounds, and read by every tone.
#include "signal_switch.h"

#include "platform.h"

namespace scenery {

namespace {

bool tonesOff = false;

}  // namespace

void TakeNoSignalSwitch(int& argc, char**& argv) {
  if (argc < 2 || argv[1] != kNoSignalSwitch) return;
  tonesOff = true;
  // The program's name moves up into the switch's place.
  argv[1] = argv[0];
  ++argv;
  --argc;
}

void SignalTone(int frequencyHz, int milliseconds) {
  if (!tonesOff) SoundTone(frequencyHz, milliseconds);
}

void EndSignalTones() {
  if (!tonesOff) SilenceSpeaker();
}

}  // namespace scenery
