/*
 * Paints the game's pictures and checks them by what can be measured in their pixels, with no
 * stored images to compare against. The helpers reduce a picture to a single difference, mean
 * colour or yes-or-no answer, and the tests hold those against thresholds. Within a set, the
 * pictures are collected first and then compared pair by pair, so that no two look alike. Tests
 * that expect equal pixels from two calls rely on the painters giving the same result every time.
 * Row 0 is the top of a picture, and GetPixel gives channels from 0 to 1.
 */
#include "scenes/art/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace swish {
namespace {

// Mean absolute channel difference of two same-sized pictures, in [0, 1].
float MeanDifference(const Image& a, const Image& b) {
    // Pictures of unlike size count as wholly different. This also keeps the loop below from
    // indexing past the smaller one.
    if (a.width() != b.width() || a.height() != b.height()) return 1.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) sum += std::abs(a.pixels()[i] - b.pixels()[i]);
    // Dividing by 255 for each channel value brings the sum into the range 0 to 1.
    return static_cast<float>(sum / (255.0 * a.pixels().size()));
}

// Mean colour weighted by alpha; with ignoreInk, the dark outline is left out.
Color MeanColour(const Image& img, bool ignoreInk = false) {
    // Alpha is the weight: a half-transparent pixel counts half and a clear one not at all, so the
    // empty surroundings of a shape do not pull the mean towards black.
    double r = 0, g = 0, b = 0, w = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Color c = img.GetPixel(x, y);
            // Ink is judged by the sum of the three channels: (0.2, 0.1, 0.3) adds up to 0.6 and
            // is skipped.
            if (ignoreInk && c.r + c.g + c.b < 0.8f) continue;
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            w += c.a;
        }
    // With nothing visible, or nothing but ink, there is no mean to take, and the division below
    // would be by zero.
    if (w == 0) return Color::clear();
    return Color{static_cast<float>(r / w), static_cast<float>(g / w), static_cast<float>(b / w), 1.0f};
}

// One pixel that is even slightly transparent is enough to fail.
bool Opaque(const Image& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.GetPixel(x, y).a < 1.0f) return false;
    return true;
}

// Every picture of the list differs clearly from every other.
void ExpectAllDistinct(const std::vector<Image>& images, float minDifference, const char* what) {
    // Starting j after i takes each pair once and never compares a picture with itself. Fifteen
    // pictures make 105 pairs.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(MeanDifference(images[i], images[j]), minDifference) << what << " " << i << " and " << j;
}

// Each skin is checked alone for size, opacity and its wrapping edge, then all of them together
// for distinct names and looks.
TEST(BallSkins, AreOpaqueWrappingAndDistinctWithTheClassicBallFirst) {
    ASSERT_GE(Pictures::BallSkinCount(), 6);
    std::vector<Image> skins;
    std::set<std::string> names;
    for (int i = 0; i < Pictures::BallSkinCount(); ++i) {
        Image skin = Pictures::BallSkin(i);
        ASSERT_EQ(skin.width(), Pictures::kBallSkinWidth);
        ASSERT_EQ(skin.height(), Pictures::kBallSkinHeight);
        EXPECT_TRUE(Opaque(skin)) << i;
        // u wraps from 1 back to 0 on the ball: the last and first columns meet
        // there, and must differ no more than neighbouring columns anywhere else.
        auto columnGap = [&skin](int a, int b) {
            // The gap is summed over the full height and three channels, so it grows with the
            // height of the skin.
            float gap = 0.0f;
            for (int y = 0; y < skin.height(); ++y) {
                const Color p = skin.GetPixel(a, y), q = skin.GetPixel(b, y);
                gap += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            return gap;
        };
        float widest = 0.0f;
        // The largest step between neighbouring columns inside the picture sets the scale for the
        // step across the wrap.
        for (int x = 0; x + 1 < skin.width(); ++x) widest = std::max(widest, columnGap(x, x + 1));
        // The fixed 0.5 leaves room for rounding on a skin whose columns are almost alike. With a
        // widest step of 10, the wrap may reach 12.5.
        EXPECT_LE(columnGap(skin.width() - 1, 0), widest * 1.2f + 0.5f) << "skin " << i << " has a seam where u wraps";
        names.insert(Pictures::BallSkinName(i));
        EXPECT_FALSE(Pictures::BallSkinName(i).empty());
        // The move comes last because columnGap holds a reference to skin and would read an
        // emptied picture afterwards.
        skins.push_back(std::move(skin));
    }
    // A set drops duplicates, so equal sizes mean that each name is used once.
    EXPECT_EQ(names.size(), skins.size());
    ExpectAllDistinct(skins, 0.05f, "skins");

    // Skin 0 is the orange basketball: orange overall, with dark seams.
    const Color mean = MeanColour(skins[0]);
    // Orange means strong red, clearly less green and still less blue. The mean includes the dark
    // seams, so they must not pull the red down to 0.8.
    EXPECT_GT(mean.r, 0.8f);
    EXPECT_GT(mean.r, mean.g + 0.3f);
    EXPECT_GT(mean.g, mean.b);
    int dark = 0;
    for (int y = 0; y < skins[0].height(); ++y)
        for (int x = 0; x < skins[0].width(); ++x) dark += skins[0].GetPixel(x, y).r < 0.3f;
    // The seams have to cover more than one pixel in thirty.
    EXPECT_GT(dark, skins[0].width() * skins[0].height() / 30);

    // Numbers outside the range, on either side, give skin 0. This is not a wrap, as -1 does not
    // give the last skin. The name of a number past the end is empty instead.
    EXPECT_EQ(Pictures::BallSkin(-1).pixels(), skins[0].pixels());
    EXPECT_EQ(Pictures::BallSkin(Pictures::BallSkinCount()).pixels(), skins[0].pixels());
    EXPECT_EQ(Pictures::BallSkinName(Pictures::BallSkinCount()), "");
}

// A point on a flag in fractions of its size and the colour family it must have there.
enum class Hue { Red, White, Blue, Black, Yellow, Green };

// The families do not overlap, so a colour can pass for one hue at most. Blue is judged mainly
// against the other channels, which lets a dark navy such as (0, 0.15, 0.4) through while black
// stays out.
bool IsHue(Color c, Hue hue) {
    switch (hue) {
        case Hue::Red: return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
        case Hue::White: return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        case Hue::Blue: return c.b > 0.3f && c.b > c.r + 0.15f && c.b > c.g;
        case Hue::Black: return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f;
        case Hue::Yellow: return c.r > 0.85f && c.g > 0.7f && c.b < 0.3f;
        case Hue::Green: return c.g > 0.5f && c.g > c.r + 0.3f && c.b < 0.4f;
    }
    return false;
}

// Fractions run from the top left corner and must stay below 1, or the pixel they lead to would
// lie outside the flag.
struct Probe {
    float x, y;
    Hue hue;
};

TEST(Flags, AreInTheGameOrderAndRecognisable) {
    // Stops the test here if the count changes, since the table below has ten rows and is indexed
    // by flag number.
    ASSERT_EQ(Pictures::FlagCount(), 10);
    // The row order is the flag order under test, so a new flag goes in at its own index. Points
    // lie well inside their colour areas. On the thirteen stripes of the United States, each about
    // 0.077 high, 0.04 falls in the first and 0.12 in the second.
    const std::vector<std::vector<Probe>> probes = {
        /* Belgium */ {{0.15f, 0.5f, Hue::Black}, {0.5f, 0.5f, Hue::Yellow}, {0.85f, 0.5f, Hue::Red}},
        /* Brazil */ {{0.05f, 0.1f, Hue::Green}, {0.5f, 0.18f, Hue::Yellow}, {0.5f, 0.35f, Hue::Blue}},
        /* Germany */ {{0.5f, 0.15f, Hue::Black}, {0.5f, 0.5f, Hue::Red}, {0.5f, 0.85f, Hue::Yellow}},
        /* Japan */ {{0.5f, 0.5f, Hue::Red}, {0.15f, 0.2f, Hue::White}, {0.85f, 0.8f, Hue::White}},
        /* France */ {{0.15f, 0.5f, Hue::Blue}, {0.5f, 0.5f, Hue::White}, {0.85f, 0.5f, Hue::Red}},
        /* Netherlands */ {{0.5f, 0.15f, Hue::Red}, {0.5f, 0.5f, Hue::White}, {0.5f, 0.85f, Hue::Blue}},
        /* Spain */ {{0.8f, 0.1f, Hue::Red}, {0.8f, 0.5f, Hue::Yellow}, {0.8f, 0.9f, Hue::Red}},
        /* Turkey */ {{0.1f, 0.15f, Hue::Red}, {0.22f, 0.5f, Hue::White}, {0.95f, 0.85f, Hue::Red}},
        /* United Kingdom */ {{0.5f, 0.5f, Hue::Red}, {0.3f, 0.1f, Hue::Blue}, {0.5f, 0.05f, Hue::Red}},
        /* United States */ {{0.05f, 0.3f, Hue::Blue}, {0.9f, 0.04f, Hue::Red}, {0.9f, 0.12f, Hue::White}},
    };
    std::vector<Image> flags;
    std::set<std::string> names;
    for (int i = 0; i < Pictures::FlagCount(); ++i) {
        Image flag = Pictures::Flag(i);
        ASSERT_EQ(flag.width(), Pictures::kFlagWidth);
        ASSERT_EQ(flag.height(), Pictures::kFlagHeight);
        for (const Probe& p : probes[i]) {
            // The cast rounds down, so a probe at 0.5 of an even width reads the pixel just right
            // of the middle.
            const Color c = flag.GetPixel(static_cast<int>(p.x * flag.width()), static_cast<int>(p.y * flag.height()));
            EXPECT_TRUE(IsHue(c, p.hue)) << Pictures::CountryName(i) << " at " << p.x << ", " << p.y << ": " << c.r
                                         << " " << c.g << " " << c.b;
        }
        // Rounded corners: the very corner is clear.
        EXPECT_EQ(flag.GetPixel(0, 0).a, 0.0f);
        EXPECT_EQ(flag.GetPixel(flag.width() - 1, flag.height() - 1).a, 0.0f);
        names.insert(Pictures::CountryName(i));
        flags.push_back(std::move(flag));
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(Pictures::CountryName(8), "United Kingdom");
    EXPECT_EQ(Pictures::CountryName(10), "");
    // Ties the named country to its number: Turkey is flag 7.
    EXPECT_EQ(Pictures::Flag(Pictures::Country::Turkey).pixels(), flags[7].pixels());

    const Image neutral = Pictures::NeutralFlag();
    // A number outside the list gives the neutral flag, not the first one as the ball skins do.
    EXPECT_EQ(Pictures::Flag(-1).pixels(), neutral.pixels());
    EXPECT_EQ(Pictures::Flag(10).pixels(), neutral.pixels());
    // The neutral flag joins the comparison too, so it cannot be mistaken for a country.
    flags.push_back(neutral);
    // France and the Netherlands are the same three colours turned: still far apart.
    ExpectAllDistinct(flags, 0.08f, "flags");
}

TEST(Icons, FillTheirSquareAroundAnOutlinedShape) {
    struct Case {
        const char* name;
        Image image;
        int size;
    };
    // The checks after the loop pick coin, cup, hand and question mark by their positions 0 to 3,
    // so new entries belong at the end. Calls without a size also pin down the defaults.
    const Case cases[] = {
        {"coin", Pictures::Coin(), 128},        {"cup", Pictures::Cup(), 128},
        {"hand", Pictures::PointingHand(), 128}, {"question mark", Pictures::QuestionMark(), 128},
        {"ball marker", Pictures::BallMarker(), 64}, {"small coin", Pictures::Coin(40), 40},
        {"big hand", Pictures::PointingHand(256), 256},
    };
    for (const Case& c : cases) {
        const Image& img = c.image;
        ASSERT_EQ(img.width(), c.size) << c.name;
        ASSERT_EQ(img.height(), c.size) << c.name;
        EXPECT_EQ(img.GetPixel(0, 0).a, 0.0f) << c.name;
        EXPECT_EQ(img.GetPixel(c.size - 1, 0).a, 0.0f) << c.name;
        // The shape takes a good part of the square, and its rim is dark ink.
        int opaque = 0, ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const Color p = img.GetPixel(x, y);
                opaque += p.a > 0.5f;
                // Only nearly solid pixels count as ink, which leaves out the soft edge of the
                // outline.
                ink += p.a > 0.9f && p.r + p.g + p.b < 0.6f;
            }
        // Both limits follow the size: at 128 the shape needs more than 4096 pixels and the ink
        // more than 256. The ink limit grows with the side and not the area, as an outline does.
        EXPECT_GT(opaque, c.size * c.size / 4) << c.name;
        EXPECT_GT(ink, c.size * 2) << c.name;
    }
    // The coin and the cup are gold, the question badge purple, the hand white.
    const Color coin = MeanColour(cases[0].image, true), cup = MeanColour(cases[1].image, true);
    for (const Color& gold : {coin, cup}) {
        EXPECT_GT(gold.r, gold.b + 0.3f);
        EXPECT_GT(gold.g, gold.b + 0.15f);
    }
    const Color question = MeanColour(cases[3].image, true);
    EXPECT_GT(question.b, question.g + 0.2f);
    const Image& hand = cases[2].image;
    // At 128 pixels this is column 55, row 38. The sum has to exceed 2.5 out of 3, which is close
    // to white.
    const Color fingertip = hand.GetPixel(static_cast<int>(hand.width() * 0.43f), static_cast<int>(hand.height() * 0.3f));
    EXPECT_GT(fingertip.r + fingertip.g + fingertip.b, 2.5f);
}

// Each word is checked for its text, promised size and centring, then the words are compared by
// mean colour.
TEST(Words, PraiseWordsAreChunkyColourfulLettering) {
    ASSERT_EQ(Pictures::PraiseCount(), 5);
    const char* expected[] = {"Nice!", "Great!", "Perfect!", "Swish!", "Awesome!"};
    std::vector<Image> words;
    std::vector<Color> means;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Pictures::PraiseText(i), expected[i]);
        Image w = Pictures::Praise(i);
        ASSERT_FALSE(w.empty()) << expected[i];
        EXPECT_GT(w.height(), 100) << expected[i];
        EXPECT_GT(w.width(), w.height()) << expected[i];
        // The size promised before painting, and the lettering in its middle: the
        // box of everything drawn is centred within a pixel, with clear pixels around.
        EXPECT_EQ(Vector2(float(w.width()), float(w.height())), Pictures::PraiseSize(i)) << expected[i];
        // The box starts inside out, so the first drawn pixel sets all four sides. If nothing is
        // drawn maxX stays -1 and the assertion after the loop stops the test.
        int minX = w.width(), minY = w.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x)
                if (w.GetPixel(x, y).a > 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << expected[i];
        EXPECT_GE(minX, 2) << expected[i];
        EXPECT_GE(minY, 2) << expected[i];
        // Compares the clear margins left and right. With a width of 200 and a box from 4 to 195,
        // both are 4 and the difference is 0.
        EXPECT_LE(std::abs(minX - (w.width() - 1 - maxX)), 1) << expected[i];
        EXPECT_LE(std::abs(minY - (w.height() - 1 - maxY)), 1) << expected[i];
        means.push_back(MeanColour(w));
        words.push_back(std::move(w));
    }
    EXPECT_GT(words[4].width(), words[0].width() * 3 / 2);  // "Awesome!" is much longer than "Nice!"
    // Past the end the text is empty, while the picture falls back to the first word.
    EXPECT_EQ(Pictures::PraiseText(5), "");
    EXPECT_EQ(Pictures::Praise(99).pixels(), words[0].pixels());
    // Each word has its own colours.
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            // The three channel differences are added up, so the limit of 0.08 applies to their
            // sum.
            const float d = std::abs(means[i].r - means[j].r) + std::abs(means[i].g - means[j].g) +
                            std::abs(means[i].b - means[j].b);
            EXPECT_GT(d, 0.08f) << expected[i] << " and " << expected[j];
        }

    const Image custom = Pictures::WordPicture("+3", 96, Color::white(), Color::yellow());
    EXPECT_FALSE(custom.empty());
    // The size can be asked for without painting and must agree with the painted picture. Empty
    // text gives a zero size and an empty picture, not an error.
    EXPECT_EQ(Vector2(float(custom.width()), float(custom.height())), Pictures::WordPictureSize("+3", 96));
    EXPECT_EQ(Pictures::WordPictureSize("", 96), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(Pictures::WordPicture("", 96, Color::white(), Color::yellow()).empty());
}

TEST(ComboBadges, EachNumberHasItsOwnBadge) {
    std::vector<Image> badges;
    for (int n = 0; n <= 14; ++n) {
        Image b = Pictures::ComboBadge(n);
        ASSERT_EQ(b.width(), 128);
        ASSERT_EQ(b.height(), 128);
        EXPECT_EQ(b.GetPixel(0, 0).a, 0.0f);
        EXPECT_EQ(b.GetPixel(64, 64).a, 1.0f);
        badges.push_back(std::move(b));
    }
    // The limit is much lower than for skins or flags, 0.01 against 0.05 and 0.08, so badges may
    // be far more alike than those.
    ExpectAllDistinct(badges, 0.01f, "badges");
    // Beyond 14 the colour stays, the number still changes.
    const Image fifteen = Pictures::ComboBadge(15);
    // Any difference at all is enough here, since only the number has to change. The mean colours
    // below may shift by 0.05 at most.
    EXPECT_GT(MeanDifference(fifteen, badges[14]), 0.0f);
    const Color a = MeanColour(fifteen), b = MeanColour(badges[14]);
    EXPECT_NEAR(a.r, b.r, 0.05f);
    EXPECT_NEAR(a.g, b.g, 0.05f);
    EXPECT_NEAR(a.b, b.b, 0.05f);
    EXPECT_EQ(Pictures::ComboBadge(3, 48).width(), 48);
}

TEST(SceneTextures, SkyFloorAndBoard) {
    const Image sky = Pictures::Sky(4, 200);
    ASSERT_EQ(sky.height(), 200);
    EXPECT_TRUE(Opaque(sky));
    // Brightening steadily from a deep blue at the top to pale at the horizon.
    float previous = -1.0f;
    // Every tenth row is sampled, and the brightness may stay level but not fall. Starting
    // previous at -1 lets the first row pass.
    for (int y = 0; y < 200; y += 10) {
        const Color c = sky.GetPixel(0, y);
        EXPECT_GT(c.b, c.r);
        EXPECT_GE(c.r + c.g + c.b, previous);
        previous = c.r + c.g + c.b;
    }

    // The floor tile repeats: its opposite edges continue into each other about
    // as smoothly as neighbouring rows and columns do.
    const Image floor = Pictures::CourtFloor(128);
    ASSERT_EQ(floor.width(), 128);
    EXPECT_TRUE(Opaque(floor));
    // Only the red channel is compared, summed over the 128 pixels of a row or column.
    auto rowGap = [&](int a, int b) {
        float d = 0;
        for (int x = 0; x < 128; ++x) d += std::abs(floor.GetPixel(x, a).r - floor.GetPixel(x, b).r);
        return d;
    };
    auto colGap = [&](int a, int b) {
        float d = 0;
        for (int y = 0; y < 128; ++y) d += std::abs(floor.GetPixel(a, y).r - floor.GetPixel(b, y).r);
        return d;
    };
    // The allowance of 3 is spread over 128 pixels, about 0.02 for each.
    EXPECT_LT(rowGap(0, 127), rowGap(60, 61) + 3.0f);
    EXPECT_LT(colGap(0, 127), 3.0f);  // both are halves of the same joint line

    const Image board = Pictures::Backboard(320, 192);
    ASSERT_EQ(board.width(), 320);
    EXPECT_TRUE(Opaque(board));
    // The edge pixel lies in the coloured border, halfway down. The other one is in the pale area,
    // high enough to miss the lower bar.
    const Color edge = board.GetPixel(2, 96), middleTop = board.GetPixel(160, 40);
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_LT(edge.b, 0.4f);
    EXPECT_GT(middleTop.r + middleTop.g + middleTop.b, 2.7f);
    // The target square's lower bar crosses the middle, clear of the bottom border.
    bool barFound = false;
    // The bar passes the same colour test as the border, so the search stops at row 169 of 192 to
    // avoid finding the bottom border instead.
    for (int y = 100; y < 170; ++y) {
        const Color c = board.GetPixel(160, y);
        barFound |= c.r > 0.9f && c.b < 0.4f;
    }
    EXPECT_TRUE(barFound);
}

TEST(PlainShapes, WhiteShapesWithTheirAlpha) {
    const Image dot = Pictures::SoftDot(64);
    EXPECT_GT(dot.GetPixel(32, 32).a, 0.95f);
    EXPECT_LT(dot.GetPixel(32, 2).a, 0.1f);
    EXPECT_EQ(dot.GetPixel(0, 0).a, 0.0f);
    // Row 16 is 16 pixels from the centre and row 8 is 24, so the nearer one must be more solid.
    EXPECT_GT(dot.GetPixel(32, 16).a, dot.GetPixel(32, 8).a);  // fades outwards

    const Image disc = Pictures::Disc(32);
    EXPECT_EQ(disc.GetPixel(16, 16), Color::white());
    EXPECT_EQ(disc.GetPixel(0, 0).a, 0.0f);

    const Image panel = Pictures::RoundedPanel(64, 24);
    EXPECT_EQ(panel.GetPixel(0, 0).a, 0.0f);
    // Only the corners are cut away: the middle of the top and left edges is solid right to the
    // border of the picture.
    EXPECT_EQ(panel.GetPixel(32, 0).a, 1.0f);
    EXPECT_EQ(panel.GetPixel(0, 32).a, 1.0f);

    const Image sparkle = Pictures::Sparkle(64);
    // This point is 22 pixels straight up from the centre. The one below lies on the diagonal,
    // where the shape has drawn in and little alpha is left.
    EXPECT_EQ(sparkle.GetPixel(32, 10).a, 1.0f);  // towards a tip
    EXPECT_LT(sparkle.GetPixel(8, 8).a, 0.3f);     // between tips
}

}  // namespace
}  // namespace swish
