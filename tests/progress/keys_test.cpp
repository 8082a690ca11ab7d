// The skin guard: a stored skin index that names no skin.
#include "progress/keys.h"

#include <gtest/gtest.h>

namespace swish {
namespace {

TEST(Keys, AStoredSkinOutsideTheListShowsSkinZero) {
    const struct { int stored, count, shown; } cases[] = {
        {0, 8, 0}, {7, 8, 7}, {3, 8, 3},
        {8, 8, 0},    // one past the end
        {120, 8, 0},  // a save from a build with more skins
        {-1, 8, 0},   // a damaged value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " of " << c.count);
        EXPECT_EQ(SkinIndexOrFirst(c.stored, c.count), c.shown);
    }
}

}  // namespace
}  // namespace swish
