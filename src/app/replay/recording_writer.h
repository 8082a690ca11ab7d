#pragma once
// Writes a recording while the game runs: the header when it opens, then one
// line per frame with the pointer sample Input was fed, and the end line when
// the run is over. See recording.h for the format.

#include <fstream>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay/recording.h"

namespace swish {

class Runtime;

class RecordingWriter {
public:
    // Creates `path` and writes the header of `start` (its frames are not
    // used). Throws std::runtime_error when the file cannot be written.
    RecordingWriter(const std::string& path, const Recording& start);
    // Finishes the file if Finish was not called.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // One frame: the sample as Input got it and the frame's time in seconds.
    // A change of the screen size since the last frame is written first.
    void Frame(const PointerSample& pointer, float frameSeconds);

    // Writes the end line and closes the file; false (with the reason in
    // `error`) when any write failed. Later calls do nothing and return true.
    bool Finish(std::string& error);

    long long frames() const { return frames_; }

private:
    std::string path_;
    std::ofstream out_;
    bool measuredClock_ = false;
    long long frames_ = 0;
    int width_ = 0, height_ = 0;
    bool finished_ = false;
};

// --record FILE: writes the header from how this run starts (seed, screen,
// options, the save as it is) and hangs the writer on runtime.onFrame, so that
// every frame follows. The window loop is handed runtime.onFrame too.
std::unique_ptr<RecordingWriter> StartRecording(const Options& options, Runtime& runtime);

}  // namespace swish
