/*
 * Swaps the engine's hooks for closures that feed input, count settling frames and draw, then puts
 * the old ones back. SettleUndrawn does this with a draw hook that only counts; its result seeds a
 * WindowFrame, whose count carries on from there. Run and Redraw both reach the screen through the
 * one draw hook.
 */
#include "app/window/window_frame.h"

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"

namespace swish {

// The engine's hooks as they were before, and the interface's draw list.
struct WindowFrame::Saved {
    std::function<void()> sampleInput;
    std::function<void(float)> advanceClocks;
    std::function<void(Scene&)> draw;
    UiDrawList ui;
};

bool SettlingCount::Count(long long activation) {
    if (activation != activation_) {
        activation_ = activation;
        frames_ = 0;
    }
    // Frames 1 to 16 of an activation settle; the 17th gives false and is drawn.
    settling_ = ++frames_ <= kSettleFrames;
    return settling_;
}

SettlingCount SettleUndrawn(Engine& engine, const SampleListener& onSample) {
    SettlingCount count;
    std::function<void()> sampleInput = std::move(engine.sampleInput);
    std::function<void(Scene&)> draw = std::move(engine.draw);
    engine.sampleInput = [&engine, &onSample] {
        const PointerSample atRest{};  // what a window reads before any event
        Input::Feed(atRest);
        Input::FeedBackButton(false);
        if (onSample) onSample(atRest, kFirstFrameSeconds);
        Ui::ProcessPointer(engine.activeScene());
    };
    // The loop below ends through this count; without it only a quit request would stop it.
    engine.draw = [&engine, &count](Scene&) { count.Count(engine.scenes().activations()); };
    while (!count.Settled(engine.scenes().activations()) && !engine.quitRequested()) engine.Frame(kFirstFrameSeconds);
    // The temporary hooks hold references to this call's locals, so they must be gone before it
    // returns.
    engine.sampleInput = std::move(sampleInput);
    engine.draw = std::move(draw);
    return count;
}

WindowFrame::WindowFrame(Engine& engine, Window& window, Renderer& renderer, std::function<void(float)> advanceClocks,
                         SampleListener onSample, SettlingCount settled)
    : engine_(engine), window_(window), renderer_(renderer), onSample_(std::move(onSample)), count_(settled),
      saved_(std::make_unique<Saved>(Saved{engine.sampleInput, engine.advanceClocks, engine.draw, {}})) {
    engine_.sampleInput = [this] {
        const PointerSample sample = window_.pointer();
        Input::Feed(sample);
        Input::FeedBackButton(window_.backPressed());
        if (onSample_) onSample_(sample, frameSeconds_);
        Ui::ProcessPointer(engine_.activeScene());
    };
    engine_.advanceClocks = std::move(advanceClocks);
    engine_.draw = [this](Scene& scene) {
        // A redraw skips the count, so it shows even a scene that is still settling and leaves its
        // progress alone.
        if (!redrawing_ && count_.Count(engine_.scenes().activations())) return;
        saved_->ui.Clear();
        Ui::BuildDrawList(scene, saved_->ui);
        renderer_.Draw(scene, saved_->ui);
        // Redraws bypass beforeShow, keeping the caller's tally of drawn frames unchanged.
        if (beforeShow && !redrawing_ && !beforeShow()) return;
        window_.Swap();
    };
}

WindowFrame::~WindowFrame() {
    // The installed closures capture this object, so they must not outlive it.
    engine_.sampleInput = std::move(saved_->sampleInput);
    engine_.advanceClocks = std::move(saved_->advanceClocks);
    engine_.draw = std::move(saved_->draw);
}

void WindowFrame::Redraw() {
    redrawing_ = true;
    // Calling the hook directly samples no input and advances no game time.
    engine_.draw(engine_.activeScene());
    redrawing_ = false;
}

int WindowFrame::interfaceTriangles() const {
    size_t vertices = 0;
    for (const UiBatch& batch : saved_->ui.batches) vertices += batch.vertices.size();
    // Three vertices make a triangle: 12 give 4.
    return int(vertices / 3);
}

void WindowFrame::Run(float seconds) {
    // Set before the frame runs, since the input hook passes it to the listener.
    frameSeconds_ = seconds;
    engine_.Frame(seconds);
}

}  // namespace swish
