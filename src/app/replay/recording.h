#pragma once
// A recording of one run: how it started and every pointer sample the game was
// fed, frame by frame. Replaying it headless plays the same run again, so its
// match reports come out byte for byte the same.
//
// A small text format, one item per line; header values are JSON:
//
//   swishline-recording 1                the format, and its version
//   version "0.1.1"                      the build that recorded it (only that build replays it)
//   seed 5                               the game's random stream
//   window [540,960]                     screen size in pixels at the start
//   level 3                              autoplay's --level (-1: every match on the saved level)
//   developer false
//   no-ads true
//   ab null                              --ab ranking=on|off as true/false, or null (drawn)
//   assets "9c0f3b2a71d4e655"            fingerprint of the level and league files
//   clock "fixed"                        "fixed": 1/60 s frames; "measured": each frame's time is on its line
//   store ["int","Money",120]            the save before the run, one entry a line (zero or more)
//   store ["string","User","Ada"]
//   frames
//   1 0 0 0                              frame, held (0/1), x, y in pixels from the bottom-left
//   2 1 270.5 480.25                     (with a measured clock: frame, held, x, y, seconds)
//   size 600 900                         the screen changed size before the next frame
//   ...
//   end 5400                             the number of frames; a file without it is cut short
//
// Numbers are written so that they read back as the very same floats.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/store/store.h"

namespace swish {

inline constexpr int kRecordingFormat = 1;

// A recording that cannot be replayed; what() is "<file>:<line>: <what is wrong>".
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedFrame {
    PointerSample pointer;
    float frameSeconds = 1.0f / 60.0f;
    int screenWidth = 540, screenHeight = 960;  // in effect for this frame
};

struct Recording {
    std::string version;
    std::uint64_t seed = 1;
    int windowWidth = 540, windowHeight = 960;
    int level = -1;
    bool developer = false;
    bool noAds = false;
    std::optional<bool> abRanking;
    std::string assets;       // AssetsFingerprint of the folder it was recorded with
    bool measuredClock = false;
    std::vector<StoreEntry> store;
    std::vector<RecordedFrame> frames;

    // Where the assets line is, for the message when the level files differ.
    int assetsLine = 0;
};

// Reads and checks a whole recording: the format, this build's version, every
// header line and every sample. Throws RecordingError; nothing is returned from
// a file that is damaged anywhere.
Recording ReadRecording(const std::string& path);
// The same from a stream; `file` names it in messages.
Recording ParseRecording(std::istream& in, const std::string& file);

// The header lines, from the first through "frames".
std::string RecordingHeader(const Recording& start);
// One sample line (without the newline).
std::string SampleLine(long long frame, const PointerSample& pointer, bool measuredClock, float frameSeconds);

// A short hash of the files that make up the levels (build.json, every level
// file it names, league.json), so that a replay notices edited levels.
std::string AssetsFingerprint(const std::string& assetsDir);

}  // namespace swish
