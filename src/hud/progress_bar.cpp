#include "hud/progress_bar.h"

#include "bot/throw_bot.h"
#include "platform/math/mathf.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "throwing/throw.h"

namespace swish {

namespace {

// Glide rate of the markers and fills (lerp factor per second of physics time).
constexpr float kGlideRate = 8.0f;
// Layout units between a marker's anchored x and the right end of its fill.
constexpr float kMarkerBehindFill = 25.0f;
// Layout units a marker stops short of the bar's right end at the end of the course.
constexpr float kMarkerEndShort = 50.0f;
// Layout units within which a marker counts as arrived.
constexpr float kSettled = 0.2f;
// Layout units the mask's left inset reaches past the start of the last segment.
constexpr float kMaskMargin = 5.0f;

}  // namespace

void ProgressBar::Awake() {
    // The bot's controller is active exactly in levels with a bot.
    const bool levelHasBot = BotController && BotController->activeSelf();
    if (isDoubleBar != levelHasBot) {
        leaving_ = true;
        Destroy(gameObject());
    }

    myRect = dynamic_cast<RectTransform*>(transform());
    if (myRect) {
        width = myRect->sizeDelta().x;
        widthScale = myRect->sizeDelta().x * myRect->localScale().x;
    }
}

void ProgressBar::Start() {
    if (leaving_) return;

    // 1.
    if (PlayerController) th = PlayerController->GetComponent<Throw>();
    if (isDoubleBar && BotController) tb = BotController->GetComponent<ThrowBot>();
    if (!th) return;

    // 2.
    float T = float(th->HoopTransforms.size());
    if (th->ApplyFinalHoop) T = T + 1.0f;
    totalSeperator = T;

    // 3. One tick on every inner boundary.
    if (Seperator && SeperatorFolder) {
        for (int i = 1; float(i) < T; ++i) {
            GameObject* tick = Instantiate(Seperator.get(), SeperatorFolder.get());
            if (auto* rect = dynamic_cast<RectTransform*>(tick->transform())) {
                Vector3 p = rect->anchoredPosition();
                p.x = width * float(i) / T;
                rect->SetAnchoredPosition(p);
            }
        }
    }

    // 4. Only the last segment's share of the bar, less a small margin, shows through the mask.
    if (mask) mask->padding = Vector4{widthScale - widthScale / T + kMaskMargin, 0.0f, 0.0f, 0.0f};
}

void ProgressBar::FixedUpdate() {
    if (leaving_) return;
    CheckPlayerScore();
    CheckBotScore();
}

void ProgressBar::CheckPlayerScore() {
    if (!th) return;
    Glide(th->score, scorePlayer, orangeBall, orangeProgress);
}

void ProgressBar::CheckBotScore() {
    if (!tb) return;
    Glide(tb->score, scoreBot, greenBall, greenProgress);
}

void ProgressBar::Glide(int s, int& settled, RectTransform* ball, RectTransform* progress) const {
    if (settled == s || !ball) return;
    const Vector3 current = ball->anchoredPosition();

    // The marker runs 25 behind its fill's end; at the end of the course it stops 50 short.
    const float targetX = totalSeperator == float(s) ? width - kMarkerEndShort
                                                     : width * float(s) / totalSeperator - kMarkerBehindFill;
    const Vector3 target{targetX, current.y, current.z};
    const float k = Mathf::Clamp01(kGlideRate * Time::deltaTime());

    const Vector3 moved = Vector3::Lerp(current, target, k);
    ball->SetAnchoredPosition(moved);
    if (progress) {
        const Vector2 size = progress->sizeDelta();
        progress->SetSizeDelta(Vector2{size.x + (targetX + kMarkerBehindFill - size.x) * k, size.y});
    }

    if (Vector3::Distance(moved, target) < kSettled) settled = s;
}

}  // namespace swish
