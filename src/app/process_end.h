#pragma once
// How the process ends after a game in a window. Closing a window library by
// library (the GL context, the window, SDL's video, the driver's libraries
// unloaded) takes longer than all the kernel does to end a process, and nobody
// needs it done: the X server forgets a client's windows when it goes. So once
// every promise of the run is kept (the save closed, the recording finished,
// the screenshot written, the exit status known), a window's run may leave its
// window and renderer here, unseen, and its sound card still letting its last
// buffers drain, and the process ends with them open:
//
//     ProcessEnd::EndsAfterTheRun();               // main(), before the run
//     ProcessEnd::LeaveOpen(std::move(window));    // hidden first by the caller
//     ...                                          // the run's end
//     return ProcessEnd::Finish(status);           // main(): ends here when anything was left
//
// Only main() may say the process ends after the run: a run started any other
// way (a test's, in its own process) closes everything as it goes. Builds with
// a sanitizer keep the whole tear-down too, so that leak checking sees every
// library close what it opened.

#include <memory>

namespace swish::ProcessEnd {

// Says that the process ends once the run returns (main's call).
void EndsAfterTheRun();

// True when what is still open may be left to the process's end: the process
// ends after the run, and this build has no sanitizer.
bool MayLeaveOpen();

// Notes that something was left open for the process's end (LeaveOpen's half).
void NoteLeftOpen();

// Keeps `open` as it is, never destroyed, until the process ends; where this
// build may not leave it (MayLeaveOpen false), destroys it here instead.
template <class T>
void LeaveOpen(std::unique_ptr<T> open) {
    if (!open || !MayLeaveOpen()) return;
    static_cast<void>(open.release());
    NoteLeftOpen();
}

// When something was left open: flushes the standard streams and ends the
// process with `status`, running no destructor and no exit handler. Otherwise
// returns `status`.
int Finish(int status);

}  // namespace swish::ProcessEnd
