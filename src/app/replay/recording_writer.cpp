/*
 * Turns a run into a recording while it happens: StartRecording gathers the starting state into a
 * header, and the runtime's frame callback then appends each sample until Finish adds the count.
 * The callback holds a bare pointer, so the writer must outlive the last frame.
 */
#include "app/replay/recording_writer.h"

#include <stdexcept>

#include "app/build_info.h"
#include "app/runtime.h"

namespace swish {

RecordingWriter::RecordingWriter(const std::string& path, const Recording& start)
    : path_(path),
      out_(path, std::ios::binary | std::ios::trunc),
      measuredClock_(start.measuredClock),
      width_(start.windowWidth),
      height_(start.windowHeight) {
    if (!out_) throw std::runtime_error(path + ": cannot be written");
    out_ << RecordingHeader(start);
    if (!out_) throw std::runtime_error(path + ": cannot be written");
}

RecordingWriter::~RecordingWriter() {
    // A destructor has nobody to tell of a failure; call Finish first to learn of one.
    std::string ignored;
    Finish(ignored);
}

void RecordingWriter::Frame(const PointerSample& pointer, float frameSeconds) {
    if (finished_) return;
    // The reader applies a size to the samples after it, so this line must precede the frame's
    // own.
    if (Screen::width() != width_ || Screen::height() != height_) {
        width_ = Screen::width();
        height_ = Screen::height();
        out_ << "size " << width_ << " " << height_ << "\n";
    }
    // Counting up first numbers the frames from 1, as the reader demands.
    out_ << SampleLine(++frames_, pointer, measuredClock_, frameSeconds) << "\n";
}

bool RecordingWriter::Finish(std::string& error) {
    if (finished_) return true;
    finished_ = true;
    out_ << "end " << frames_ << "\n";
    out_.close();
    // Stream errors stick, so this one check covers every earlier write and the flush in close.
    if (out_.fail()) {
        error = path_ + ": the recording could not be written completely";
        return false;
    }
    return true;
}

std::unique_ptr<RecordingWriter> StartRecording(const Options& o, Runtime& runtime) {
    Recording start;
    start.version = SWISH_VERSION;
    start.seed = runtime.seed();
    start.windowWidth = o.windowWidth;
    start.windowHeight = o.windowHeight;
    start.level = o.autoplay ? o.level : -1;
    start.developer = o.developer;
    start.noAds = o.noAds;
    start.abRanking = o.abRanking;
    start.assets = AssetsFingerprint(runtime.assetsDir());
    start.measuredClock = !o.headless;  // a window runs on real frame times
    start.store = runtime.startStore();
    auto writer = std::make_unique<RecordingWriter>(o.record, start);
    RecordingWriter* w = writer.get();
    runtime.onFrame = [w](const PointerSample& pointer, float frameSeconds) { w->Frame(pointer, frameSeconds); };
    return writer;
}

}  // namespace swish
