// What the programs ask of the machine besides files and the console: tones,
// the clock, the memory figure and how a closed pipe is met.
#pragma once

#include <cstdint>

#include "civil_time.h"

namespace scenery {

// There is no speaker: the tone is silent, but its duration is kept.
void SoundTone(int frequencyHz, int milliseconds);
void SilenceSpeaker();
CivilTime CurrentCivilTime();
// Memory still available to the program, in kilobytes.
std::uint64_t AvailableMemoryKb();
// A write into a pipe whose reader is gone fails like any other write
// instead of ending the program by a signal.
void IgnoreBrokenPipe();

}  // namespace scenery
