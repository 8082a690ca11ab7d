#pragma once
// --bench: frame-time statistics of a run. Times every frame on the wall clock
// and has the engine add up where the time went (input, behaviours, physics,
// upkeep, drawing), then sums it up in a few lines:
//
//   bench: autoplay: 13734 frames (228.9 s of play) in 1.414 s of frame time: 161.9x real time
//   bench: frame median 0.073 ms (13699 frames/s), 99th percentile 0.424 ms, worst 102.68 ms
//   bench: physics 50.8 %, behaviours 27.9 %, drawing 0.0 %, input 9.5 %, upkeep 11.8 %
//
// The worst frame is usually one that builds a level. In a window a fourth line
// says what the last frame drew:
//
//   bench: drawn: 2786 triangles in the last frame (world 2460, interface 326)

#include <chrono>
#include <string>
#include <vector>

#include "platform/scene/engine.h"

namespace swish {

class FrameBench {
public:
    struct Figures {
        long long frames = 0;
        double simulatedSeconds = 0;  // game time run
        double wallSeconds = 0;       // wall time of the frames themselves
        double median = 0, p99 = 0, worst = 0;  // one frame's wall time, seconds
        FramePhaseTimes phases;       // seconds per phase, summed
    };

    // Hangs the phase timer on the engine until destroyed.
    explicit FrameBench(Engine& engine);
    ~FrameBench();
    FrameBench(const FrameBench&) = delete;
    FrameBench& operator=(const FrameBench&) = delete;

    // Around each frame; `simulatedSeconds` is the frame's game time.
    void BeginFrame();
    void EndFrame(float simulatedSeconds);
    // What a drawn frame held (a window's loop tells after each frame): reported
    // on a line of its own, so a floor scene can be made of the same size.
    void NoteDrawn(int worldTriangles, int interfaceTriangles) {
        worldTriangles_ = worldTriangles;
        interfaceTriangles_ = interfaceTriangles;
    }

    Figures figures() const;
    // The lines above, each starting with "bench: ", `title` in the first.
    std::string Report(const std::string& title) const;

private:
    Engine& engine_;
    FramePhaseTimes phases_;
    std::vector<float> frameSeconds_;  // wall time per frame
    double simulated_ = 0;
    int worldTriangles_ = -1, interfaceTriangles_ = 0;  // -1: nothing drawn
    std::chrono::steady_clock::time_point began_;
};

}  // namespace swish
