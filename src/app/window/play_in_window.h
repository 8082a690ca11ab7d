#pragma once
// A person's game in a window, started in two halves at once: the game on a
// thread of its own (the save, the level files, the engine, the boot and the
// level's settling frames, nothing drawn) while this thread opens the window
// and the driver behind it, which is most of a start. The game then moves
// over to this thread and the window shows its first picture.
//
// SDL wants its video on this thread and counts its subsystems without locks,
// so every SDL subsystem starts here: the sound card and the gamepad open
// before the game's thread starts, the window after; the game's thread calls
// no SDL start. The run's engine context is current on one thread at a time
// (the game's thread until it is done, then this one), and this thread waits
// for the game's thread before it touches the game. The window stays unseen
// until the game has started, so a game that cannot start (a bad level file,
// a save in use) shows no window, only its one line.
//
// Where no thread can be started, the same steps run one after the other.
//
// When the process ends after this run (main says so; see ProcessEnd), the
// window is hidden and left open at its end, the game's run is closed (the
// save first of all) and the process's end closes the window.

#include <optional>

#include "app/options.h"
#include "scenes/art/background_painter.h"

namespace swish {

// Plays in a window until it is closed (or options.frames are drawn, or the
// screenshot is taken); the exit status as RunWindowed's. Throws what Runtime throws.
int PlayInWindow(const Options& options);

// Starts painting aside what a window will show: a match's pictures (the first
// frame's first) and its sounds, or, for a screenshot, only the first frame's
// pictures. The results screen's flags and skins wait for it to open.
void PaintAside(std::optional<BackgroundPainter>& painter, const Options& options);

}  // namespace swish
