#include "platform/services/haptics.h"

#include "platform/context/engine_context.h"

namespace swish {

namespace {

// What runs when no backend is installed: a device with no motor at all.
class SilentHaptics final : public Haptics {
protected:
    void PlayVibration() override {}
    void PlayHaptic(HapticTypes, bool) override {}
};

}  // namespace

const char* HapticName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return "Selection";
        case HapticTypes::Success: return "Success";
        case HapticTypes::Warning: return "Warning";
        case HapticTypes::Failure: return "Failure";
        case HapticTypes::LightImpact: return "LightImpact";
        case HapticTypes::MediumImpact: return "MediumImpact";
        case HapticTypes::HeavyImpact: return "HeavyImpact";
        case HapticTypes::RigidImpact: return "RigidImpact";
        case HapticTypes::SoftImpact: return "SoftImpact";
        case HapticTypes::None: return "None";
    }
    return "None";
}

void Haptics::Vibrate() {
    if (enabled_) PlayVibration();
}

void Haptics::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    if (enabled_) PlayHaptic(type, defaultToRegularVibrate);
}

Haptics& Haptics::current() {
    // One silent device per thread: a game that switches its silence off never
    // switches off another game's.
    static thread_local SilentHaptics silent;
    Haptics* installed = EngineContext::Current().services.haptics;
    return installed ? *installed : silent;
}

void Haptics::Use(Haptics* haptics) { EngineContext::Current().services.haptics = haptics; }

}  // namespace swish
