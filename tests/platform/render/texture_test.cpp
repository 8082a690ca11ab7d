/*
 * Checks when a texture has pixels and when a renderer must upload them again. A texture made from
 * an image holds its pixels from the start, while one made from a painting function knows only its
 * size until someone asks for the picture; it can then release the pixels and paint them anew. The
 * version number rises when the picture is changed, but not on release. The last test turns a
 * sprite's pixel rectangle into texture coordinates.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/render/sprite.h"

namespace swish {
namespace {

TEST(Texture, ChangingThePictureBumpsTheVersion) {
    auto tex = Texture::Create(Image(8, 4), TextureWrap::Repeat, TextureFilter::Nearest);
    EXPECT_EQ(tex->wrap, TextureWrap::Repeat);
    EXPECT_EQ(tex->filter, TextureFilter::Nearest);
    const int before = tex->version;
    tex->SetImage(Image(16, 16));
    EXPECT_GT(tex->version, before);
    EXPECT_EQ(tex->width(), 16);
    const int again = tex->version;
    // This writes into the image directly, past SetImage, so MarkChanged has to follow to raise
    // the version.
    tex->image.SetPixel(0, 0, Color::white());
    tex->MarkChanged();
    EXPECT_GT(tex->version, again);
}

TEST(Texture, APaintedTextureKnowsItsSizeAndPaintsOnceWhenFirstAskedFor) {
    // Atomic because whichever of the eight threads below gets there first does the painting.
    std::atomic<int> paints{0};
    auto tex = Texture::Painted(
        48, 24,
        [&paints] {
            ++paints;
            Image picture(48, 24);
            // One red pixel marks the picture, so the check after the threads can tell that this
            // painting is what the texture holds.
            picture.SetPixel(3, 2, Color::red());
            return picture;
        },
        TextureWrap::Repeat);
    // Everything a scene needs before drawing, without painting.
    EXPECT_EQ(tex->width(), 48);
    EXPECT_EQ(tex->height(), 24);
    EXPECT_TRUE(tex->hasPicture());
    EXPECT_FALSE(tex->painted());
    EXPECT_TRUE(tex->image.empty());
    // A sprite needs only the texture's size, so making one must not set off the painting.
    auto sprite = Sprite::FromTexture(tex);
    EXPECT_FLOAT_EQ(sprite->rect.w, 48.0f);
    EXPECT_EQ(sprite->uvMax(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(paints, 0);

    // Eight threads asking at once (a background painter and the renderer): one paint.
    std::vector<std::thread> askers;
    for (int i = 0; i < 8; ++i) askers.emplace_back([&tex] { EXPECT_EQ(tex->picture().width(), 48); });
    // All threads are joined before the counter is checked and before the texture they refer to
    // goes away.
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(tex->painted());
    EXPECT_EQ(tex->picture().GetPixel(3, 2), Color::red());
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(tex->wrap, TextureWrap::Repeat);
}

TEST(Texture, ReleasedPixelsArePaintedAgainOnlyWhenAskedFor) {
    int paints = 0;
    auto tex = Texture::Painted(8, 8, [&paints] {
        ++paints;
        return Image(8, 8, Color::blue());
    });
    tex->PaintAhead();
    EXPECT_EQ(paints, 1);
    tex->PaintAhead();
    EXPECT_EQ(paints, 1) << "painting ahead paints once";
    const int version = tex->version;

    // The renderer has the picture on the GPU and lets go of the pixels.
    tex->ReleasePicture();
    EXPECT_TRUE(tex->image.empty());
    EXPECT_EQ(tex->width(), 8) << "the size stays known";
    EXPECT_TRUE(tex->hasPicture());
    EXPECT_TRUE(tex->painted());
    EXPECT_EQ(tex->version, version) << "nothing to upload again";
    tex->PaintAhead();
    // Painting ahead goes by whether the texture was ever painted, not by whether pixels are there
    // now. Only picture() brings them back, which makes the second paint.
    EXPECT_EQ(paints, 1) << "a background painter does not bring released pixels back";
    EXPECT_EQ(tex->picture().GetPixel(7, 7), Color::blue()) << "asking for them does";
    EXPECT_EQ(paints, 2);

    // A texture made from a picture keeps it: nothing could make it again.
    auto made = Texture::Create(Image(2, 2, Color::red()));
    // There is no function to repaint from, so the release leaves the pixels in place.
    made->ReleasePicture();
    EXPECT_EQ(made->picture().GetPixel(1, 1), Color::red());
}

TEST(Texture, WithoutAPictureThereIsNothingToShow) {
    EXPECT_FALSE(Texture::Create(Image())->hasPicture());
    EXPECT_TRUE(Texture::Create(Image(1, 1))->hasPicture());
    EXPECT_TRUE(Texture::Create(Image(1, 1))->painted()) << "a texture made from a picture has nothing left to paint";
}

TEST(Sprite, CoversTheWholeTextureOrAPartOfIt) {
    auto tex = Texture::Create(Image(200, 100));
    auto whole = Sprite::FromTexture(tex);
    EXPECT_EQ(whole->texture, tex);
    EXPECT_FLOAT_EQ(whole->rect.w, 200.0f);
    EXPECT_FLOAT_EQ(whole->rect.h, 100.0f);
    EXPECT_EQ(whole->uvMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(whole->uvMax(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(whole->pivot, (Vector2{0.5f, 0.5f}));

    Sprite part = *whole;
    // Pixels are divided by the texture's 200 by 100: the left edge is 50 / 200 = 0.25 and the
    // right (50 + 100) / 200 = 0.75; the vertical edges are 25 / 100 and 75 / 100.
    part.rect = Sprite::Rect{50.0f, 25.0f, 100.0f, 50.0f};
    EXPECT_EQ(part.uvMin(), (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(part.uvMax(), (Vector2{0.75f, 0.75f}));

    // With no texture there is no size to divide by, and the sprite falls back to the full range.
    auto none = Sprite::FromTexture(nullptr);
    EXPECT_EQ(none->uvMax(), (Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace swish
