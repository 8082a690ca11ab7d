// A player who cannot tell orange from green can still read the race: in a
// real window under a virtual X server, mid-race, the player's and the bot's
// lanes and markers on the race bar and their two hoops' boards stay far
// apart in colour when the picture is seen as with deuteranopia or
// protanopia (full strength, the simulation of Machado, Oliveira and
// Fernandes, 2009), and without either. With SWISH_SHOTS=DIR the picture and
// both simulations are written there as PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bot/throw_bot.h"
#include "platform/input/input.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/image.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "hud/progress_bar.h"
#include "scenes/hoop_geometry.h"
#include "support/game/game_harness.h"
#include "support/test_window.h"
#include "throwing/throw.h"

namespace swish {
namespace {

constexpr int kWidth = 540, kHeight = 960;
// A difference of colour that reads at a glance: CIELAB ΔE of 25 (2.3 is the
// least a person can see at all). The race's plain orange against plain green
// falls short of it for a protanope (about 21).
constexpr double kReadable = 25.0;

struct Vision {
    const char* name;
    double m[3][3];  // on linear RGB
};
const Vision kVisions[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"protanopia",
     {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encoded(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

struct Lab {
    double L = 0, a = 0, b = 0;
};

// A pixel as seen with `vision`, in linear RGB.
void Seen(Color c, const Vision& vision, double out[3]) {
    const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(vision.m[i][0] * in[0] + vision.m[i][1] * in[1] + vision.m[i][2] * in[2], 0.0, 1.0);
}

Lab ToLab(const double rgb[3]) {
    const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double fx = f(X / 0.9505), fy = f(Y), fz = f(Z / 1.089);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// A box of the picture in screen pixels, bottom-left origin.
struct Box {
    int x0, y0, x1, y1;
};

// The mean colour of the box as seen with `vision`.
Lab MeanSeen(const Image& shot, Box box, const Vision& vision, int* counted = nullptr) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color c = shot.GetPixel(std::clamp(x, 0, shot.width() - 1),
                                          std::clamp(shot.height() - 1 - y, 0, shot.height() - 1));
            double seen[3];
            Seen(c, vision, seen);
            for (int i = 0; i < 3; ++i) sum[i] += seen[i];
            ++n;
        }
    if (counted) *counted = n;
    if (n == 0) return {};
    const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
    return ToLab(mean);
}

double DeltaE(Lab p, Lab q) { return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b)); }

// The inner part of an interface rect (its rounded ends and outline left out).
Box Inside(const RectTransform* rect, float share) {
    const Rect r = Ui::ScreenRectOf(rect);
    const float dx = r.width * (1 - share) * 0.5f, dy = r.height * (1 - share) * 0.5f;
    return {int(r.x + dx), int(r.y + dy), int(r.x + r.width - dx), int(r.y + r.height - dy)};
}

Image AsSeen(const Image& shot, const Vision& vision) {
    Image out(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            double seen[3];
            Seen(shot.GetPixel(x, y), vision, seen);
            out.SetPixel(x, y, Color{float(Encoded(seen[0])), float(Encoded(seen[1])), float(Encoded(seen[2])), 1});
        }
    return out;
}

class ReadableSides : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::RequireDisplay(); }
    void SetUp() override {
        ASSERT_TRUE(testing::OpenTestWindow(kWidth, kHeight, window, renderer));
        Screen::SetSize(kWidth, kHeight);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(ReadableSides, LanesMarkersAndHoopsStayApartForDeuteranopesAndProtanopes) {
    testing::GameHarness game(3, kWidth, kHeight);
    Prefs::SetInt("Loop", 1);
    Prefs::SetInt("Test", 1);  // no onboarding overlay over the bar
    game.OpenLevel(3);
    game.Run(20);
    Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
    ThrowBot* bot = game.scene().Find("OpponentController")->GetComponent<ThrowBot>();
    ProgressBar* bar = game.scene().Find("Double Progress")->GetComponent<ProgressBar>();

    // Race until both lanes show: good taps on the player's ring, the bot throwing as it does.
    ASSERT_TRUE(game.RunUntil([&] {
        if (th->score >= 1 && bot->score >= 1 && bar->scorePlayer == th->score && bar->scoreBot == bot->score)
            return true;
        if (th->score < 2 && th->CopyBall && !th->throwLock && !th->BallAnimate && !th->ChangeHoopPosition &&
            game.pointer().idle())
        {
            const Vector2 ring = game.ScreenPointOf(th->Hoop->transform()->Find("CorrectPosition")->position());
            game.pointer().Press(ring);
            game.pointer().MoveTo(ring);
            game.pointer().Release(ring);
        }
        return false;
    }, 60 * 60)) << "player " << th->score << ", bot " << bot->score;
    game.Run(30);  // the hoops settle at their next placements

    UiDrawList ui;
    Ui::BuildDrawList(game.scene(), ui);
    renderer->Draw(game.scene(), ui);
    Image shot;
    ASSERT_TRUE(renderer->ReadPixels(shot));
    window->Swap();
    if (const char* dir = std::getenv("SWISH_SHOTS"); dir && *dir) {
        WritePng(shot, std::string(dir) + "/sides-normal.png");
        for (const Vision& v : kVisions)
            if (std::string(v.name) != "normal") WritePng(AsSeen(shot, v), std::string(dir) + "/sides-" + v.name + ".png");
    }

    // The upper half of each hoop's board (above the ring and its net), just inside its edges.
    auto boardBox = [&](GameObject* hoop) {
        Transform* board = hoop->transform()->Find("HoopPivot")->Find("Model")->Find("Board");
        const Vector3 centre = board->position();
        const Vector3 half = board->rotation() * Vector3{HoopGeometry::kBoardSize.x * 0.46f, 0, 0};
        const Vector3 up = board->rotation() * Vector3{0, HoopGeometry::kBoardSize.y * 0.5f, 0};
        const Vector2 a = game.ScreenPointOf(centre - half + up * 0.1f), b = game.ScreenPointOf(centre + half + up * 0.95f);
        return Box{int(std::min(a.x, b.x)) + 2, int(std::min(a.y, b.y)) + 2, int(std::max(a.x, b.x)) - 2,
                   int(std::max(a.y, b.y)) - 2};
    };
    struct Pair {
        const char* what;
        Box player, bot;
    };
    const Pair pairs[] = {
        {"lanes", Inside(bar->orangeProgress.get(), 0.6f), Inside(bar->greenProgress.get(), 0.6f)},
        {"markers", Inside(bar->orangeBall.get(), 0.7f), Inside(bar->greenBall.get(), 0.7f)},
        {"hoop boards", boardBox(th->Hoop.get()), boardBox(bot->Hoop.get())},
    };
    for (const Pair& p : pairs) {
        ASSERT_LT(p.player.x0, p.player.x1) << p.what;
        ASSERT_LT(p.bot.x0, p.bot.x1) << p.what;
        for (const Vision& v : kVisions) {
            int playerPixels = 0, botPixels = 0;
            const Lab mine = MeanSeen(shot, p.player, v, &playerPixels);
            const Lab theirs = MeanSeen(shot, p.bot, v, &botPixels);
            EXPECT_GT(playerPixels, 30) << p.what;
            EXPECT_GT(botPixels, 30) << p.what;
            EXPECT_GT(DeltaE(mine, theirs), kReadable)
                << p.what << " with " << v.name << ": player L " << mine.L << " a " << mine.a << " b " << mine.b
                << ", bot L " << theirs.L << " a " << theirs.a << " b " << theirs.b;
        }
    }
}

}  // namespace
}  // namespace swish
