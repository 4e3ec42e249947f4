// FUZZ_UNTRACED leaves a function of a harness out of the coverage that
// guides the fuzzer: checking code adds nothing to find, and tracing it would
// take much of the time of a run.
#pragma once

#if defined(__clang__)
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_UNTRACED
#endif
