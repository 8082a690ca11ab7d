#include "platform/render/texture.h"

#include <gtest/gtest.h>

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
    tex->image.SetPixel(0, 0, Color::white());
    tex->MarkChanged();
    EXPECT_GT(tex->version, again);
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
    part.rect = Sprite::Rect{50.0f, 25.0f, 100.0f, 50.0f};
    EXPECT_EQ(part.uvMin(), (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(part.uvMax(), (Vector2{0.75f, 0.75f}));

    auto none = Sprite::FromTexture(nullptr);
    EXPECT_EQ(none->uvMax(), (Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace swish
