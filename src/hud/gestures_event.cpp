#include "hud/gestures_event.h"

#include <string>

#include "platform/math/mathf.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/keys.h"

namespace swish {

void GesturesEvent::Start() {
    // The header, written once, as the level opens: the committed totals and
    // the level being played. Written in either variant (the scene may have
    // been built while the last level's results were still counting).
    if (money) money->text = std::to_string(Prefs::GetInt(keys::OldMoney));
    if (cup) cup->text = std::to_string(Prefs::GetInt(keys::OldCups));
    if (level) level->text = "Level " + std::to_string(Prefs::GetInt(keys::CompletedLevelCount));
    // 1. The ranking variant opens without the rest of this sequence.
    if (Prefs::GetInt(keys::Test) == 1) {
        Destroy(gameObject());
        return;
    }
    // 2, 3. The bars wait out of sight above their place.
    const Vector3 lift{0.0f, kBarLift, 0.0f};
    if (singleProgress) {
        singleOldPos = singleProgress->anchoredPosition();
        singleProgress->SetAnchoredPosition(singleOldPos + lift);
    }
    if (doubleProgress) {
        doubleOldPos = doubleProgress->anchoredPosition();
        doubleProgress->SetAnchoredPosition(doubleOldPos + lift);
    }
    // 5.
    if (onboard) onboard->SetActive(true);
    // 6. The first moments belong to the overlay, hint or not.
    Invoke([this] { LateStart(); }, kWatchDelay);
}

void GesturesEvent::FixedUpdate() {
    if (!isStart) return;
    CheckPlay();
    if (isPlay) LerpProgress();
}

void GesturesEvent::CheckPlay() {
    isPlay = true;
    for (const Ref<GameObject>& hint : childGestures)
        if (hint && hint->activeSelf()) isPlay = false;
    if (isPlay && onboard) Destroy(onboard.get());
}

void GesturesEvent::LerpProgress() {
    if (singleProgress) Slide(*singleProgress, singleOldPos);
    if (doubleProgress) Slide(*doubleProgress, doubleOldPos);
}

void GesturesEvent::Slide(RectTransform& bar, const Vector3& home) {
    const float k = Mathf::Clamp01(kSlideRate * Time::deltaTime());
    bar.SetAnchoredPosition(Vector3::Lerp(bar.anchoredPosition(), home, k));
    if (Vector3::Distance(bar.anchoredPosition(), home) < kHomeDistance) Destroy(gameObject());
}

}  // namespace swish
