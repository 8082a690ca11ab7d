/*
 * Two flags, both false at the start, decide whether the run's end goes back through main or stops
 * the process on the spot. A program that sets neither gets its status back unchanged.
 */
#include "app/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace swish::ProcessEnd {

namespace {

bool endsAfterTheRun = false;
bool leftOpen = false;

// Leak checking wants every library to close what it opened.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

void EndsAfterTheRun() { endsAfterTheRun = true; }

bool MayLeaveOpen() { return endsAfterTheRun && !kSanitized; }

void NoteLeftOpen() { leftOpen = true; }

int Finish(int status) {
    if (!leftOpen) return status;
    // _Exit does not flush buffered output, so whatever is pending must go out first.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace swish::ProcessEnd
