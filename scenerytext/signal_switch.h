// The tones of a run, which a batch turns off: the completion signal of both
// translators and runvane's fatal beep. With `--no-signal` before the CFG
// name a run sounds none of them and waits for none of their delays; every
// console line stays.
#pragma once

#include <string_view>

namespace scenery {

inline constexpr std::string_view kNoSignalSwitch = "--no-signal";
// What the usage line of the switch says after the command.
inline constexpr std::string_view kNoSignalUsageNote = "(a batch run: no tones, no waiting)";

// Takes `--no-signal` off the front of the arguments, so that argv[1] is the
// CFG name again, and turns the run's tones off.
void TakeNoSignalSwitch(int& argc, char**& argv);

// One tone of the run and its duration; nothing at all once the tones are off.
void SignalTone(int frequencyHz, int milliseconds);
// The speaker falls silent after the run's tones.
void EndSignalTones();

}  // namespace scenery
