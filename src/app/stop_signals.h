#pragma once
// Ctrl-C and kill: any run of the game (a window, autoplay, a replay, the
// balance report, a plain headless run) stops at once, between two frames,
// keeps everything the save has already committed, and leaves with the shell's
// usual status: 130 after SIGINT, 143 after SIGTERM.
//
//     StopSignals::Install();                 // once, before SDL starts
//     while (!StopSignals::Requested()) Step();
//     return StopSignals::ExitStatus();
//
// The handler only notes the signal; the loops look at it. A second signal
// while the first is being served ends the process at once, the way a stuck
// program is expected to die on a second Ctrl-C. SDL is told to keep its own
// handlers out of it (it would turn the signals into a quit event that the
// headless loops never read).

namespace swish::StopSignals {

// Installs the handlers for SIGINT and SIGTERM and keeps SDL from installing its own.
void Install();
// True once SIGINT or SIGTERM has arrived.
bool Requested();
// 128 + the signal that arrived (130, 143); 0 when none did.
int ExitStatus();

}  // namespace swish::StopSignals
