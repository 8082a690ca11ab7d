#include "scenes/results_prefab.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "results/thrower_rect.h"
#include "results/win_event.h"
#include "scenes/art/art_library.h"
#include "scenes/art/palette.h"
#include "scenes/ui_kit.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

using namespace UiKit;

namespace {

// ----- Look -------------------------------------------------------------------------

const Color kCard = Color{1.0f, 1.0f, 1.0f, 0.97f};
const Color kPill = Color{0.12f, 0.1f, 0.25f, 0.92f};
const Color kRow = Color::FromHex(0xEEEAFB);
const Color kOwnRow = Color::FromHex(0xFFC94A);
const Color kGreen = Color::FromHex(0x2DBE60);
const Color kMuted = Color::FromHex(0x6B6790);
// What the background fades to over the court: a deep night blue, mostly opaque.
const Color kBackdrop = Color{0.09f, 0.07f, 0.22f, 0.9f};
// The cover over the next ball that empties as the unlock progress grows.
const Color kLoaderCover = Color{0.12f, 0.1f, 0.25f, 0.82f};

constexpr Anchor kRight{{1.0f, 0.5f}, {1.0f, 0.5f}};

// ----- Geometry (canvas units of the 1080 × 1920 screen, y up from the centre) ------

// Both panels rest at the middle of the screen, 1000 × 1300, between the emoji
// above and the Next button below.
constexpr Vector2 kPanelSize{1000.0f, 1300.0f};
constexpr Vector3 kEmojiAt{0.0f, 790.0f, 0.0f};
constexpr float kEmojiSize = 170.0f;
constexpr Vector3 kNextAt{0.0f, -810.0f, 0.0f};
constexpr Vector2 kNextSize{560.0f, 170.0f};

// Inside the ranking panel (its centre is the origin): the header totals at the
// top, the league under its title, the earned amounts and the combo below it.
constexpr float kHeaderY = 555.0f;
constexpr float kLeagueTitleY = 458.0f;
constexpr float kLeagueTopY = 405.0f;
constexpr float kEarnedY = -475.0f;
constexpr float kComboY = -590.0f;
constexpr float kPillX = 270.0f;          // the coin pill left of the middle, the cup pill right of it
constexpr Vector2 kPillSize{400.0f, 110.0f};
constexpr float kIconSize = 92.0f;
// The coin icons sit at the outer end of their pills, on the panel's left edge,
// the cup icons on its right edge: the icons fly up those edges, clear of the
// league's lettering. From a pill's outer edge to its icon's centre:
constexpr float kIconInset = 6.0f;
// A pill's number runs from past the icon to short of the other round end,
// with this much room kept on both sides; two pills of a pair keep kPillsApart
// between them when they have grown.
constexpr float kValueInner = 70.0f, kValueOuter = 24.0f, kValueMargin = 8.0f;
constexpr float kPillsApart = 24.0f;

// The league keeps its rows 15 of its own units apart, eight in the window. The
// mask is scaled up so that a row is 100 canvas units tall, and every row
// scales itself back down so that its lettering is drawn at its true size.
constexpr float kRowPitch = 15.0f;
constexpr float kRowsShown = 8.0f;
constexpr float kLeagueScale = 100.0f / kRowPitch;
constexpr Vector2 kLeagueSize{820.0f, 800.0f};  // canvas units
constexpr Vector2 kRowSize{820.0f, 90.0f};      // canvas units

// ----- Pictures made once per run ------------------------------------------------------

// The skin's colour at (u, v), blended between its four nearest pixels; u
// wraps around the ball, v stops at the poles.
Color Sample(const Image& skin, float u, float v) {
    const float x = u * float(skin.width()) - 0.5f, y = v * float(skin.height()) - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int px, int py) {
        px = ((px % skin.width()) + skin.width()) % skin.width();
        py = std::clamp(py, 0, skin.height() - 1);
        return skin.GetPixel(px, py);
    };
    const Color top = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
    const Color bottom = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(top, bottom, fy);
}

// A ball skin as a lit ball seen from the front, a little from above: the
// preview of the ball to unlock. The skin is the equirectangular picture the
// ball's sphere wraps (u = longitude from +x towards +z, v = 0 at the top pole).
Image BallPreview(const Image& skin, int size) {
    Image out(size, size);
    const float tilt = 0.35f;  // radians the ball leans towards the viewer
    const float ct = std::cos(tilt), st = std::sin(tilt);
    const Vector3 light = Vector3{-0.45f, 0.6f, -0.66f}.normalized();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float nx = 2.0f * (float(x) + 0.5f) / float(size) - 1.0f;
            const float ny = 1.0f - 2.0f * (float(y) + 0.5f) / float(size);
            const float r = std::sqrt(nx * nx + ny * ny);
            const float edge = Mathf::Clamp01((1.0f - r) * float(size) * 0.5f);  // one pixel of soft edge
            if (edge <= 0.0f) continue;
            const float nz = -std::sqrt(std::max(0.0f, 1.0f - r * r));  // the side that faces the viewer
            // Lean the ball: turn the seen point about x into the ball's own frame.
            const Vector3 d{nx, ny * ct - nz * st, ny * st + nz * ct};
            float u = std::atan2(d.z, d.x) / (2.0f * Mathf::PI);
            if (u < 0.0f) u += 1.0f;
            const float v = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / Mathf::PI;
            Color c = Sample(skin, u, v);
            const Vector3 n{nx, ny, nz};
            const float lambert = 0.58f + 0.42f * std::max(0.0f, Vector3::Dot(n, light));
            const float shine = std::pow(std::max(0.0f, Vector3::Dot(n, light)), 24.0f) * 0.45f;
            c = Color{c.r * lambert + shine, c.g * lambert + shine, c.b * lambert + shine, 1.0f};
            if (r > 0.955f) c = palette::kInk;  // the game's thick dark outline
            c.a = edge;
            out.SetPixel(x, y, c);
        }
    }
    return out;
}

// A beaming yellow face: the emoji over the results.
Image Beaming(int size) {
    Image out(size, size);
    const float s = float(size);
    const Vector2 centre{s * 0.5f, s * 0.5f};
    out.FillCircle(centre, s * 0.48f, palette::kInk);
    out.FillCircle(centre, s * 0.44f, Color::FromHex(0xFFCE2E));
    out.FillCircle({s * 0.42f, s * 0.36f}, s * 0.28f, Color{1.0f, 0.9f, 0.45f, 0.5f});  // soft shine
    // Eyes squeezed shut with joy, and a wide open grin.
    out.DrawArc({s * 0.35f, s * 0.44f}, s * 0.08f, Mathf::PI * 1.1f, Mathf::PI * 1.9f, s * 0.045f, palette::kInk);
    out.DrawArc({s * 0.65f, s * 0.44f}, s * 0.08f, Mathf::PI * 1.1f, Mathf::PI * 1.9f, s * 0.045f, palette::kInk);
    out.FillEllipse({s * 0.5f, s * 0.64f}, {s * 0.22f, s * 0.14f}, palette::kInk);
    out.FillRect(s * 0.27f, s * 0.48f, s * 0.46f, s * 0.15f, Color::FromHex(0xFFCE2E));
    out.FillEllipse({s * 0.5f, s * 0.70f}, {s * 0.12f, s * 0.05f}, Color::FromHex(0xFF6B6B));
    return out;
}

struct ResultsArt {
    std::vector<std::shared_ptr<Sprite>> previews;  // by skin
    std::vector<std::shared_ptr<Sprite>> flags;     // by country number
    std::shared_ptr<Sprite> neutralFlag, emoji;
};

const ResultsArt& Art() {
    static const ResultsArt art = [] {
        const ArtLibrary& library = ArtLibrary::Get();
        ResultsArt a;
        // Painted when first shown, like the library's pictures.
        constexpr int kPreview = 256, kEmoji = 192;
        for (const auto& skin : library.ballSkins)
            a.previews.push_back(Sprite::FromTexture(
                Texture::Painted(kPreview, kPreview, [skin] { return BallPreview(skin->picture(), kPreview); })));
        for (const auto& flag : library.flags) a.flags.push_back(Sprite::FromTexture(flag));
        a.neutralFlag = Sprite::FromTexture(library.neutralFlag);
        a.emoji = Sprite::FromTexture(Texture::Painted(kEmoji, kEmoji, [] { return Beaming(kEmoji); }));
        return a;
    }();
    return art;
}

// ----- Building blocks --------------------------------------------------------------

GameObject* Root(RectTransform* rect) { return rect->gameObject(); }

AudioSource* Sound(Transform* parent, const char* name, AudioClipRef clip, float volume, bool loop = false) {
    GameObject* go = GameObject::Create(name, parent);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->loop = loop;
    return source;
}

// A row over the whole panel for a pair of counter pills: they grow inwards
// with their numbers and keep kPillsApart between them.
RowLayout& PillRow(const char* name, Transform* panel) {
    RectTransform* line = Element(name, panel, kStretch, {0, 0, 0}, {0, 0});
    auto* row = Root(line)->AddComponent<RowLayout>();
    row->middleGap = kPillsApart;
    return *row;
}

// A pill with an icon at its outer end and a number: the header totals and the
// earned amounts. `left` puts the icon at the left end (the coins), otherwise
// at the right end (the cups). The pill grows inwards with its number, so the
// icon the flying coins and cups aim at keeps its place.
Text* CounterPill(const char* name, RowLayout& row, Vector3 at, bool left, std::shared_ptr<Texture> icon,
                  Color fill, Color ink) {
    RectTransform* pill = Element(name, row.transform(), kCentre, at, kPillSize);
    Panel(*Root(pill), fill)->raycastTarget = false;
    RectTransform* picture = Element("Icon", pill, left ? kLeft : kRight, {0.5f, 0.5f},
                                     {left ? kIconInset : -kIconInset, 0, 0}, {kIconSize, kIconSize});
    Picture(*Root(picture), std::move(icon))->raycastTarget = false;
    RectTransform* value = Element("Value", pill, kStretch, {0, 0, 0}, {0, 0});
    value->SetOffsetMin({left ? kValueInner : kValueOuter, 0});
    value->SetOffsetMax({left ? -kValueOuter : -kValueInner, 0});
    Text* number = Label(*Root(value), "0", 62, ink, TextAnchor::MiddleCenter, ink == Color::white() ? 4.0f : 0.0f);
    const float edgeGap = kPanelSize.x * 0.5f - (std::abs(at.x) + kPillSize.x * 0.5f);  // from the panel's edge
    row.Add({.box = pill,
             .text = number,
             .side = left ? RowLayout::Side::Left : RowLayout::Side::Right,
             .gapBefore = edgeGap,
             .padding = kValueInner + kValueOuter + 2.0f * kValueMargin,
             .minWidth = kPillSize.x});
    return number;
}

// Where a counter pill's icon sits, in the panel's units.
Vector3 IconOf(Vector3 pillAt, bool left) {
    const float edge = kPillSize.x * 0.5f - kIconInset;
    return {pillAt.x + (left ? -edge : edge), pillAt.y, 0.0f};
}

// A flying coin or cup.
GameObject* FlyingIcon(const char* name, std::shared_ptr<Texture> icon) {
    GameObject* go = GameObject::CreateTemplate<RectTransform>(name);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({kIconSize, kIconSize});
    Picture(*go, std::move(icon))->raycastTarget = false;
    go->AddComponent<ThrowerRect>();
    return go;
}

// One league row: rank, flag, name and cups on a rounded strip. It hangs from
// the mask's top edge and is scaled back to canvas size (see kLeagueScale).
GameObject* RankCellTemplate() {
    const ArtLibrary& library = ArtLibrary::Get();
    GameObject* cell = GameObject::CreateTemplate<RectTransform>("Rank Cell");
    auto* rect = static_cast<RectTransform*>(cell->transform());
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta(kRowSize);
    rect->SetLocalScale(Vector3{1.0f / kLeagueScale, 1.0f / kLeagueScale, 1.0f});
    Panel(*cell, kRow)->raycastTarget = false;

    // Rank, flag and name from the left end; the cups from the right end, the
    // cup icon just before the number however long it grows. A name too long
    // for what is left between them is lettered smaller.
    auto* row = cell->AddComponent<RowLayout>();
    row->middleGap = 12;
    RectTransform* rank = Element(vocabulary::RowRank, rect, kLeft, {0, 0, 0}, {100, 80});
    Text* rankText = Label(*Root(rank), "1", 46, palette::kInk, TextAnchor::MiddleCenter);
    rankText->wrap = false;
    row->Add({.box = rank, .text = rankText, .gapBefore = 14, .minWidth = 100, .shrinks = false,
              .keepsMinWidth = true});
    RectTransform* flag = Element(vocabulary::RowFlag, rect, kLeft, {0, 0, 0}, {90, 60});
    auto* flagImage = Picture(*Root(flag), nullptr);
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    row->Add({.box = flag, .gapBefore = 10});
    RectTransform* name = Element(vocabulary::RowName, rect, kLeft, {0, 0, 0}, {360, 80});
    Text* nameText = Label(*Root(name), "", 42, palette::kInk, TextAnchor::MiddleLeft);
    nameText->wrap = false;
    row->Add({.box = name, .text = nameText, .gapBefore = 18});
    RectTransform* cupNumber = Element(vocabulary::RowCups, rect, kRight, {0, 0, 0}, {130, 80});
    Text* cupText = Label(*Root(cupNumber), "0", 44, palette::kInk, TextAnchor::MiddleRight);
    cupText->wrap = false;
    row->Add({.box = cupNumber,
              .text = cupText,
              .side = RowLayout::Side::Right,
              .gapBefore = 26,
              .minWidth = 130,
              .shrinks = false,
              .keepsMinWidth = true});
    RectTransform* cup = Element("Cup Icon", rect, kRight, {0, 0, 0}, {60, 60});
    Picture(*Root(cup), library.cup)->raycastTarget = false;
    row->Add({.box = cup, .side = RowLayout::Side::Right, .gapBefore = 8});
    return cell;
}

// The ball's shared material (the one the thrower dresses in the current skin), if any.
std::shared_ptr<Material> BallMaterialOf(const Throw& thrower) {
    if (!thrower.Ball) return nullptr;
    Transform* meshes = thrower.Ball->transform()->Find(vocabulary::BallMeshes);
    Transform* base = meshes ? meshes->Find(vocabulary::BallSkin) : nullptr;
    auto* renderer = base ? base->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || renderer->sharedMaterials().empty()) return nullptr;
    return renderer->sharedMaterials().front();
}

// ----- The two panels -------------------------------------------------------------------

void BuildRankingPanel(Transform* screen, WinEvent& win, const std::vector<User>& league) {
    const ArtLibrary& library = ArtLibrary::Get();
    RectTransform* panel = Element("RankingPanel", screen, kCentre, {0, 0, 0}, kPanelSize);
    win.RankingPanel = Root(panel);

    // Child 0: the card. Child 1: the league. Child 2: the earned amounts. The
    // flying icons go in next (child 3), under the header totals that follow.
    RectTransform* card = Element("Card", panel, kStretch, {0, 0, 0}, {0, 0});
    Panel(*Root(card), kCard);

    RectTransform* list = Element("RankingList", panel, kStretch, {0, 0, 0}, {0, 0});
    win.RankingList = Root(list);
    RectTransform* title = Element("League Title", list, kCentre, {0, kLeagueTitleY, 0}, {900, 80});
    Label(*Root(title), "League", 60, palette::kInk, TextAnchor::MiddleCenter);
    RectTransform* mask = Element("Rank Mask", list, kCentre, {0.5f, 1.0f}, {0, kLeagueTopY, 0},
                                  {kLeagueSize.x / kLeagueScale, kRowPitch * kRowsShown});
    mask->SetLocalScale(Vector3{kLeagueScale, kLeagueScale, 1.0f});
    Root(mask)->AddComponent<RectMask2D>();
    win.rankMask = mask;
    win.rankCellTemplate = RankCellTemplate();
    win.myCellColor = kOwnRow;
    win.otherUsers = league;
    const ResultsArt& art = Art();
    std::shared_ptr<Sprite>* flags[] = {&win.flagBelgium, &win.flagBrazil, &win.flagGermany, &win.flagJapan,
                                        &win.flagFrance, &win.flagNetherlands, &win.flagSpain, &win.flagTurkey,
                                        &win.flagUnitedKingdom, &win.flagUnitedStates};
    for (size_t i = 0; i < std::size(flags) && i < art.flags.size(); ++i) *flags[i] = art.flags[i];
    win.flagNeutral = art.neutralFlag;
    list->gameObject()->SetActive(false);

    RowLayout& earned = PillRow("Earned", panel);
    const Vector3 earnedCoins{-kPillX, kEarnedY, 0}, earnedCups{kPillX, kEarnedY, 0};
    win.earnMoney = CounterPill("Earned Coins", earned, earnedCoins, true, library.coin, kRow, palette::kInk);
    win.earnCups = CounterPill("Earned Cups", earned, earnedCups, false, library.cup, kRow, palette::kInk);
    RectTransform* combo = Element("Combo", earned.transform(), kCentre, {0, kComboY, 0}, {440, 78});
    Panel(*Root(combo), palette::kOrange)->raycastTarget = false;
    RectTransform* comboText = Element("Combo Count", combo, kStretch, {0, 0, 0}, {0, 0});
    win.comboCount = Label(*Root(comboText), "Level Cup", 46, Color::white(), TextAnchor::MiddleCenter, 3.0f);

    RowLayout& header = PillRow("Header", panel);
    const Vector3 totalCoins{-kPillX, kHeaderY, 0}, totalCups{kPillX, kHeaderY, 0};
    win.totalMoney = CounterPill("Total Coins", header, totalCoins, true, library.coin, kPill, Color::white());
    win.totalCups = CounterPill("Total Cups", header, totalCups, false, library.cup, kPill, Color::white());

    // Each icon flies from its earned amount's icon up to its total's icon.
    win.throwMoney = FlyingIcon("Flying Coin", library.coin);
    win.throwCup = FlyingIcon("Flying Cup", library.cup);
    win.ThrowMoneyStart = IconOf(earnedCoins, true);
    win.ThrowMoneyEnd = IconOf(totalCoins, true);
    win.ThrowCupStart = IconOf(earnedCups, false);
    win.ThrowCupEnd = IconOf(totalCups, false);

    panel->gameObject()->SetActive(false);
}

void BuildUnlockPanel(Transform* screen, WinEvent& win) {
    const ArtLibrary& library = ArtLibrary::Get();
    RectTransform* panel = Element("UnlockPanel", screen, kCentre, {0, 0, 0}, kPanelSize);
    win.UnlockPanel = Root(panel);
    Panel(*Root(panel), kCard);

    RectTransform* title = Element("Title", panel, kCentre, {0, 500, 0}, {900, 130});
    Label(*Root(title), "New ball!", 96, palette::kOrange, TextAnchor::MiddleCenter, 6.0f)->outlineColor =
        palette::kInk;
    RectTransform* caption = Element("Caption", panel, kCentre, {0, 400, 0}, {900, 70});
    Label(*Root(caption), "Every win brings it closer", 46, kMuted, TextAnchor::MiddleCenter);

    // The next ball, under a cover that empties from the bottom up as the
    // progress grows: fully covered at 0 %, fully shown at 100 %.
    RectTransform* ball = Element("UnlockBall", panel, kCentre, {0, 40, 0}, {560, 560});
    win.UnlockBall = Picture(*Root(ball), nullptr);
    win.UnlockBall->raycastTarget = false;
    RectTransform* loader = Element("BallLoader", panel, kCentre, {0, 40, 0}, {560, 560});
    UiImage* cover = Picture(*Root(loader), library.disc, kLoaderCover);
    cover->type = UiImage::Type::Filled;
    cover->fillMethod = UiImage::FillMethod::Vertical;
    cover->fillOrigin = UiImage::FillOrigin::Top;
    cover->raycastTarget = false;
    win.BallLoader = cover;

    RectTransform* percent = Element("Percent", panel, kCentre, {0, -390, 0}, {700, 170});
    win.Percent = Label(*Root(percent), "0%", 140, palette::kInk, TextAnchor::MiddleCenter);

    win.UnlockBallTextures = Art().previews;
    panel->gameObject()->SetActive(false);
}

}  // namespace

// ----- The results screen ------------------------------------------------------------------

GameObject* BuildResultsScreen(Transform* canvas, Throw& thrower, const std::vector<User>& league,
                               GameObject* progressbarSingle, GameObject* progressbarDouble) {
    const ArtLibrary& library = ArtLibrary::Get();
    RectTransform* screen = Element(vocabulary::ResultsScreen, canvas, kStretch, {0, 0, 0}, {0, 0});
    auto* win = Root(screen)->AddComponent<WinEvent>();
    win->t = &thrower;
    win->BallSprites = library.ballSkinSprites;
    win->BallMaterial = BallMaterialOf(thrower);
    win->progressbarSingle = progressbarSingle;
    win->progressbarDouble = progressbarDouble;

    // The background starts see-through and fades to the night blue.
    RectTransform* background = Element("BackGround", screen, kStretch, {0, 0, 0}, {0, 0});
    win->BackGround = Picture(*Root(background), nullptr, Color{kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.0f});
    win->BackgroundColor = kBackdrop;

    RectTransform* emoji = Element("Emoji", screen, kCentre, kEmojiAt, {kEmojiSize, kEmojiSize});
    Picture(*Root(emoji), Art().emoji->texture)->raycastTarget = false;
    Root(emoji)->SetActive(false);
    win->Emoji = Root(emoji);

    BuildRankingPanel(screen, *win, league);
    BuildUnlockPanel(screen, *win);

    Button* next = MakeButton(vocabulary::NextButton, screen, kCentre, kNextAt, kNextSize, "Next", kGreen);
    const Ref<WinEvent> self(win);
    next->onClick.AddListener([self] {
        if (self) self->Button_Next();
    });
    next->gameObject()->SetActive(false);
    win->NextButton = next->gameObject();

    // The coin count runs as a loop while coins leave; the register ends it;
    // every landing cup rings a bell from a pool of five copies of MoneyBell.
    win->MoneyCount = Sound(screen, "MoneyCount", library.coinTick, 0.7f, true);
    win->MoneyRegister = Sound(screen, "MoneyRegister", library.cashRegister, 0.8f);
    win->MoneyBell = Sound(screen, "MoneyBell", library.bell, 0.55f);

    Root(screen)->SetActive(false);
    return Root(screen);
}

// ----- The restart panel ------------------------------------------------------------------

GameObject* BuildRestartPanel(Transform* canvas, Throw& thrower) {
    RectTransform* screen = Element(vocabulary::RestartScreen, canvas, kStretch, {0, 0, 0}, {0, 0});
    Picture(*Root(screen), nullptr, Color{palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f});

    RectTransform* card = Element("Card", screen, kCentre, {0, 40, 0}, {900, 760});
    Panel(*Root(card), Color::FromHex(0xFFF4D6));
    RectTransform* title = Element("Title", card, kCentre, {0, 220, 0}, {860, 170});
    Label(*Root(title), "Try again!", 124, palette::kOrange, TextAnchor::MiddleCenter, 8.0f)->outlineColor =
        palette::kInk;
    RectTransform* caption = Element("Caption", card, kCentre, {0, 70, 0}, {820, 80});
    Label(*Root(caption), "The bot got there first.", 50, palette::kInk, TextAnchor::MiddleCenter);

    Button* again =
        MakeButton(vocabulary::PlayAgainButton, card, kCentre, {0, -190, 0}, {600, 170}, "Play again", palette::kOrange);
    const Ref<Throw> th(&thrower);
    again->onClick.AddListener([th] {
        if (th) th->Button_PlayAgain();
    });

    Root(screen)->SetActive(false);
    return Root(screen);
}

}  // namespace swish
