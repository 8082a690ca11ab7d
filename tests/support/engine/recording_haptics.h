#pragma once
// tests/support/engine/recording_haptics.h: a haptics backend for tests. It
// has no motor; it notes every request that reaches the device, in order.

#include <vector>

#include "platform/services/haptics.h"

namespace swish {

class RecordingHaptics final : public Haptics {
public:
    struct Call {
        bool plain = false;                       // a plain vibration (then kind is unused)
        HapticTypes kind = HapticTypes::None;
        bool defaultToRegularVibrate = false;
        friend bool operator==(const Call&, const Call&) = default;
    };

    std::vector<Call> calls;

protected:
    void PlayVibration() override { calls.push_back({true, HapticTypes::None, false}); }
    void PlayHaptic(HapticTypes type, bool defaultToRegularVibrate) override {
        calls.push_back({false, type, defaultToRegularVibrate});
    }
};

}  // namespace swish
