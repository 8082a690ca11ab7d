#pragma once
// --replay FILE: plays a recording again, headless, from the save it recorded,
// with the recorded seed, screen and options, feeding the recorded pointer
// sample to every frame, and reports its matches exactly as autoplay does
// (the same lines on stdout and in --report). A replayed match gives the very
// same report as when it was recorded.
//
// The whole file is read and checked before the first frame: a file from
// another build, a cut-short file or a bad line is refused with exit 1 and
// "<file>:<line>: <what is wrong>", and nothing is played. A match the
// recording stops in the middle of is not reported (stderr says so).

#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/options.h"

namespace swish {

// Exit code: 0, or 1 for a recording that cannot be replayed.
int RunReplay(const Options& options, std::vector<MatchReport>* reports = nullptr);

}  // namespace swish
