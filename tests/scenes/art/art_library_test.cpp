// The art library paints its pictures when they are first shown: each one at
// the size it promised, the same picture the painter makes by itself, and a
// headless match shows (so paints) none of them.
#include "scenes/art/art_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "scenes/art/background_painter.h"
#include "scenes/art/pictures.h"

namespace swish {
namespace {

// A picture of the library paired with the direct painter call that must give the same pixels. The
// call is kept as a function, so nothing is painted while the list is built.
struct Case {
    std::string name;
    std::shared_ptr<Texture> texture;
    std::function<Image()> eager;
};

// Pairs the library's pictures with their painters by hand. A picture added to the library needs
// an entry here too, or the count check in the first test fails. The loops capture their index by
// value, since the painters run long after the loop has ended.
std::vector<Case> EveryPicture(const ArtLibrary& art) {
    using namespace Pictures;
    std::vector<Case> cases;
    for (int i = 0; i < BallSkinCount(); ++i)
        cases.push_back({"skin " + std::to_string(i), art.ballSkins[size_t(i)], [i] { return BallSkin(i); }});
    for (int i = 0; i < FlagCount(); ++i)
        cases.push_back({"flag " + std::to_string(i), art.flags[size_t(i)], [i] { return Flag(i); }});
    for (int i = 0; i < PraiseCount(); ++i)
        cases.push_back({"praise " + std::to_string(i), art.praise[size_t(i)]->texture, [i] { return Praise(i); }});
    // Badges run from 0 to 14 inclusive, 15 in all.
    for (int n = 0; n <= 14; ++n)
        cases.push_back({"badge " + std::to_string(n), art.comboBadges[size_t(n)]->texture,
                         [n] { return ComboBadge(n, 128); }});
    // Sizes given here have to match the library's own. The question mark needs its 256 spelled
    // out, because the painter's default is 128.
    const std::vector<Case> single = {
        {"neutral flag", art.neutralFlag, [] { return NeutralFlag(); }},
        {"coin", art.coin, [] { return Coin(); }},
        {"cup", art.cup, [] { return Cup(); }},
        {"hand", art.pointingHand, [] { return PointingHand(); }},
        {"question mark", art.questionMark, [] { return QuestionMark(256); }},
        {"ball marker", art.ballMarker, [] { return BallMarker(); }},
        {"sky", art.sky, [] { return Sky(); }},
        {"court floor", art.courtFloor, [] { return CourtFloor(); }},
        {"backboard", art.backboard, [] { return Backboard(); }},
        {"soft dot", art.softDot, [] { return SoftDot(); }},
        {"sparkle", art.sparkle, [] { return Sparkle(); }},
        {"disc", art.disc, [] { return Disc(); }},
        {"rounded panel", art.roundedPanel, [] { return RoundedPanel(); }},
    };
    cases.insert(cases.end(), single.begin(), single.end());
    return cases;
}

// Painting late must change neither the size nor a single pixel compared with calling the painter
// directly.
TEST(ArtLibrary, APicturePaintedOnFirstUseIsTheOneMadeAtOnceAtItsPromisedSize) {
    const ArtLibrary& art = ArtLibrary::Get();
    const std::vector<Case> cases = EveryPicture(art);
    // Compares the counts only, to catch a library picture that has no entry in the list above.
    EXPECT_EQ(cases.size(), art.AllPictures().size()) << "every picture of the library is checked";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.texture);
        // Read before picture() is called, so these are the sizes the texture reports without
        // needing its pixels.
        const int promisedWidth = c.texture->width(), promisedHeight = c.texture->height();
        const Image eager = c.eager();
        const Image& painted = c.texture->picture();
        EXPECT_TRUE(c.texture->painted());
        EXPECT_EQ(painted.width(), promisedWidth);
        EXPECT_EQ(painted.height(), promisedHeight);
        EXPECT_EQ(painted.pixels(), eager.pixels());
    }
}

// Once Finish returns, every picture must be painted and every sound made, with one sample for
// each frame the clip reports.
TEST(ArtLibrary, TheBackgroundPainterPaintsEveryPictureAndMakesEverySound) {
    const ArtLibrary& art = ArtLibrary::Get();
    BackgroundPainter painter(art.AllPictures(), art.AllSounds());
    painter.Finish();
    for (const auto& picture : art.AllPictures()) EXPECT_TRUE(picture->painted());
    for (const AudioClipRef& sound : art.AllSounds()) {
        EXPECT_TRUE(sound->made()) << sound->name;
        EXPECT_EQ(int(sound->samples.size()), sound->frames()) << sound->name;
    }
    // The first frame's pictures come first in the lists a painter works down.
    const auto first = art.FirstFramePictures(), match = art.MatchPictures(), all = art.AllPictures();
    // std::equal takes its length from the first range alone, so the shorter list has to be ruled
    // out as the second one, or it would read past the end.
    ASSERT_LE(first.size(), match.size());
    ASSERT_LE(match.size(), all.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), match.begin()));
    EXPECT_TRUE(std::equal(match.begin(), match.end(), all.begin()));
}

// One after another, the hundred pictures of 20 ms would take two seconds. The painter is
// destroyed straight after its construction, so the count must stay below 100 and then stand
// still.
TEST(ArtLibrary, ABackgroundPainterLeftBehindStopsAfterThePictureInHand) {
    // Atomic because the painter's thread adds to it while the test reads it. It is declared
    // before the painter, since the paint functions hold a reference to it.
    std::atomic<int> painted{0};
    std::vector<std::shared_ptr<Texture>> slow;
    for (int i = 0; i < 100; ++i)
        slow.push_back(Texture::Painted(4, 4, [&painted] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++painted;
            return Image(4, 4);
        }));
    { BackgroundPainter painter(slow, {}); }  // the window closed at once
    EXPECT_LT(painted.load(), 100) << "the painter was waited for, not the whole list";
    const int atClose = painted.load();
    // Long enough for three more pictures, so a thread still at work would show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(painted.load(), atClose) << "nothing paints once the painter is gone";
}

}  // namespace
}  // namespace swish
