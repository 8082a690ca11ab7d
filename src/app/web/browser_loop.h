#pragma once
// Playing in the browser: the page's canvas is the window (WebGL 2), and each of
// the browser's animation frames runs one frame of the game through the same
// WindowFrame as the desktop's loop, on the measured time between them. A
// hidden tab gets no animation frames, so game time stands still there and
// resumes without a jump. Match events go to the console (MatchEvents); after
// the first frame is shown the page's Module.swishFirstFrame() is called.
//
// With `bench`, frames 2 to 601 are timed to the end of their drawing and the
// figures go to the console as `--bench` prints them on the desktop.
//
// Hands the frames to the browser and returns at once; `runtime` must live for
// the rest of the page's life.

namespace swish {

class Runtime;

// 0 once the frames are handed over; 1 with one line on stderr when no WebGL 2
// context could be made.
int RunInBrowser(Runtime& runtime, bool bench = false);

}  // namespace swish
