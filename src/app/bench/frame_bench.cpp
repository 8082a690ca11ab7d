/*
 * Measures a run frame by frame. Each EndFrame stores the wall time since the matching BeginFrame,
 * while the engine adds its per-phase seconds straight into phases_ through the pointer set by the
 * constructor. Nothing is worked out until figures() boils the stored times down to totals and
 * percentiles, which Report() turns into text.
 */
#include "app/bench/frame_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace swish {

FrameBench::FrameBench(Engine& engine) : engine_(engine) {
    engine_.phaseTimes = &phases_;
    // Room for 65536 frames, about 18 minutes at 60 a second; a longer run makes the vector grow.
    frameSeconds_.reserve(1 << 16);
}

FrameBench::~FrameBench() {
    // Lets go only of its own timer: if another one has been hung on the engine since, that one
    // stays.
    if (engine_.phaseTimes == &phases_) engine_.phaseTimes = nullptr;
}

void FrameBench::BeginFrame() { began_ = std::chrono::steady_clock::now(); }

void FrameBench::EndFrame(float simulatedSeconds) {
    const auto now = std::chrono::steady_clock::now();
    frameSeconds_.push_back(std::chrono::duration<float>(now - began_).count());
    // A frame counts for at most Engine::kMaxFrameTime of play, however long a time is passed in.
    simulated_ += double(std::min(simulatedSeconds, Engine::kMaxFrameTime));
}

FrameBench::Figures FrameBench::figures() const {
    Figures f;
    f.frames = (long long)frameSeconds_.size();
    f.simulatedSeconds = simulated_;
    f.phases = phases_;
    if (frameSeconds_.empty()) return f;
    // Sorts a copy, so the stored times keep the order of play.
    std::vector<float> sorted = frameSeconds_;
    std::sort(sorted.begin(), sorted.end());
    for (float s : sorted) f.wallSeconds += double(s);
    // Nearest rank: the smallest frame time that at least p of the frames do not exceed.
    auto rank = [&](double p) {
        // With 5 frames the median is ceil(2.5) − 1 = 2, the third smallest; the max keeps p = 0
        // at index 0.
        return double(sorted[size_t(std::max(0.0, std::ceil(p * double(sorted.size())) - 1.0))]);
    };
    f.median = rank(0.5);
    f.p99 = rank(0.99);
    f.worst = double(sorted.back());
    return f;
}

std::string FrameBench::Report(const std::string& title) const {
    const Figures f = figures();
    const FramePhaseTimes& p = f.phases;
    const double measured = p.input + p.behaviours + p.physics + p.upkeep + p.draw;
    // Shares are parts of the five phases' sum, not of the wall time, so they add up to 100 % even
    // when a frame spends time outside the phases.
    auto share = [&](double s) { return measured > 0 ? 100.0 * s / measured : 0.0; };
    char text[600];
    std::snprintf(text, sizeof text,
                  "bench: %s: %lld frames (%.1f s of play) in %.3f s of frame time: %.1fx real time\n"
                  "bench: frame median %.3f ms (%.0f frames/s), 99th percentile %.3f ms, worst %.2f ms\n"
                  "bench: physics %.1f %%, behaviours %.1f %%, drawing %.1f %%, input %.1f %%, upkeep %.1f %%\n",
                  title.c_str(), f.frames, f.simulatedSeconds, f.wallSeconds,
                  f.wallSeconds > 0 ? f.simulatedSeconds / f.wallSeconds : 0.0, f.median * 1e3,
                  f.median > 0 ? 1.0 / f.median : 0.0, f.p99 * 1e3,
                  f.worst * 1e3, share(p.physics), share(p.behaviours), share(p.draw), share(p.input),
                  share(p.upkeep));
    std::string report = text;
    // Still −1 when NoteDrawn was never called, and then the line is left out.
    if (worldTriangles_ >= 0) {
        std::snprintf(text, sizeof text, "bench: drawn: %d triangles in the last frame (world %d, interface %d)\n",
                      worldTriangles_ + interfaceTriangles_, worldTriangles_, interfaceTriangles_);
        report += text;
    }
    return report;
}

}  // namespace swish
