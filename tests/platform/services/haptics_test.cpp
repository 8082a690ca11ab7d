// The haptics front: the player's switch, the fall-back flag, the backends.
#include "platform/services/haptics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/services/gamepad_haptics.h"
#include "support/engine/recording_haptics.h"

namespace swish {
namespace {

using Call = RecordingHaptics::Call;

// Checks the Haptics front against a recording device and a gamepad backend. Haptics::Use installs
// the backend that receives what is asked of Haptics::current(), and a null pointer takes it out
// again. The backends here are locals of their tests, so each is taken out before it goes out of
// scope.
TEST(Haptics, RequestsReachTheDeviceOnlyWhileSwitchedOn) {
    RecordingHaptics device;
    Haptics::Use(&device);
    Haptics::current().Haptic(HapticTypes::MediumImpact);
    Haptics::current().Haptic(HapticTypes::Success, true);
    Haptics::current().Vibrate();
    Haptics::current().Haptic(HapticTypes::None);  // asked for, plays nothing on a real device
    Haptics::current().SetEnabled(false);
    Haptics::current().Haptic(HapticTypes::HeavyImpact);
    Haptics::current().Vibrate();
    Haptics::current().SetEnabled(true);
    Haptics::current().Haptic(HapticTypes::Selection);
    // The HeavyImpact and the Vibrate asked for while switched off are absent. A Vibrate is
    // recorded with its first field true and the kind None, which tells it apart from a request
    // for None itself.
    const std::vector<Call> expected = {
        {false, HapticTypes::MediumImpact, false},
        {false, HapticTypes::Success, true},
        {true, HapticTypes::None, false},
        {false, HapticTypes::None, false},
        {false, HapticTypes::Selection, false},
    };
    // Compares order as well as content, so a late or repeated request would fail too.
    EXPECT_EQ(device.calls, expected);
    Haptics::Use(nullptr);
    Haptics::current().Vibrate();  // silence: nothing recorded, nothing breaks
    EXPECT_EQ(device.calls.size(), expected.size());
}

TEST(Haptics, EveryKindHasItsOwnNameAndEveryRealKindRumbles) {
    std::set<std::string> names;
    for (int i = 0; i < kHapticTypeCount; ++i) {
        // The cast relies on the kinds being numbered from 0 to kHapticTypeCount - 1 without gaps.
        // Two kinds sharing a name would leave the set smaller than the count.
        const auto kind = HapticTypes(i);
        names.insert(HapticName(kind));
        const auto rumble = GamepadHaptics::RumbleFor(kind);
        if (kind == HapticTypes::None)
            EXPECT_EQ(rumble.milliseconds, 0u);
        else
            EXPECT_GT(rumble.milliseconds, 0u) << HapticName(kind);
    }
    EXPECT_EQ(names.size(), size_t(kHapticTypeCount));
    EXPECT_STREQ(HapticName(HapticTypes::MediumImpact), "MediumImpact");
}

TEST(Haptics, TheDesktopWithoutAPadDoesNothing) {
    // No controller is attached here (and none can be, with the dummy drivers).
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
    GamepadHaptics pad;
    Haptics::Use(&pad);
    EXPECT_FALSE(pad.padConnected());
    // There is no result to read here: the requests only have to return without a pad.
    Haptics::current().Haptic(HapticTypes::HeavyImpact, true);
    Haptics::current().Vibrate();
    Haptics::Use(nullptr);
}

}  // namespace
}  // namespace swish
