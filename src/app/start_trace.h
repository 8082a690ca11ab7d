#pragma once
// Where a start's time goes: with SWISH_START_TRACE set in the environment,
// each Mark prints "start: <ms> <what>" on stderr, the milliseconds counted
// from the first mark (made as main begins). Without it a mark costs a branch.

namespace swish::StartTrace {

void Mark(const char* what);

}  // namespace swish::StartTrace
