#include "scenes/hud_prefab.h"

#include "bot/throw_bot.h"
#include "hud/press_area_follower.h"
#include "hud/progress_bar.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/ui_image.h"
#include "scenes/art/art_library.h"
#include "scenes/art/palette.h"
#include "scenes/ui_kit.h"
#include "throwing/throw.h"
#include "hud/fps_viewer.h"
#include "hud/gestures_event.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "throwing/helper_viewer.h"
#include "throwing/test_panel.h"
#include "scenes/results_prefab.h"
#include "vocabulary/object_names.h"
#include "vocabulary/stored_keys.h"

namespace swish {

using namespace UiKit;

namespace {

const Color kPill = Color{0.12f, 0.1f, 0.25f, 0.55f};

// The header's row, in layout units: the coin pill at the left edge, the cup
// pill after it; the gear at the right, "Level N" ending a little short of it.
constexpr Vector2 kCounterSize{250, 84};  // a counter pill at small numbers
constexpr float kGearEnd = 50;            // from the header's right edge to the gear
constexpr float kGap = 30;                // between pills, from the pills to "Level N", from it to the gear
constexpr float kLeastGap = 14;           // what those close up to before the lettering is made smaller
// A counter's number sits between its icon and the pill's round end, and keeps
// this much room from either.
constexpr float kValueStart = 100, kValueEnd = 16, kValueMargin = 8;

// One counter of the header: a pill with an icon and a number. The pill grows
// to the right with its number, away from the icon (see the header's row).
RowLayout::Item Counter(const std::string& name, Transform* header, float gap, std::shared_ptr<Texture> icon) {
    RectTransform* pill = Element(name, header, kLeft, {0, 0.5f}, {0, 0, 0}, kCounterSize);
    Panel(*pill->gameObject(), kPill);
    RectTransform* picture = Element("Icon", pill, kLeft, {4, 0, 0}, {92, 92});
    picture->SetPivot({0, 0.5f});
    Picture(*picture->gameObject(), std::move(icon));
    RectTransform* value = Element("Value", pill, kStretch, {0, 0, 0}, {0, 0});
    value->SetOffsetMin({kValueStart, 0});
    value->SetOffsetMax({-kValueEnd, 0});
    Text* number = Label(*value->gameObject(), "0", 48, Color::white(), TextAnchor::MiddleCenter, 3.0f);
    const float padding = kValueStart + kValueEnd + 2 * kValueMargin;
    return {.box = pill, .text = number, .gapBefore = gap, .padding = padding, .minWidth = kCounterSize.x,
            .leastGapBefore = gap > 0 ? kLeastGap : 0};
}

struct Track {
    RectTransform* fill;
    RectTransform* ball;
};

// One lane of a race bar: a fill growing from the left and a marker. The
// player's is plain orange with the ball; the bot's is green with dark
// stripes (shown through the fill as it grows) and the robot head, so the
// two read apart without their colours.
Track BuildTrack(Transform* bar, float y, float height, float barWidth, Color color) {
    const ArtLibrary& art = ArtLibrary::Get();
    const bool player = color == palette::kOrange;
    RectTransform* fill = Element(player ? "orangeProgress" : "greenProgress", bar, kLeft, {0, 0.5f},
                               {0, y, 0}, {0, height});
    Panel(*fill->gameObject(), color);
    if (!player) {
        fill->gameObject()->AddComponent<RectMask2D>();
        RectTransform* stripes = Element("Stripes", fill, kLeft, {0, 0.5f}, {0, 0, 0}, {barWidth, height});
        Picture(*stripes->gameObject(), art.laneStripes)->raycastTarget = false;
    }
    RectTransform* marker = Element(player ? "orangeBall" : "greenBall", bar, kLeft, {0, y, 0}, {64, 64});
    Picture(*marker->gameObject(), player ? art.ballMarker : art.botMarker);
    return {fill, marker};
}

// A race bar: the single one (player only) or the double one (both sides).
// The final segment shines gold through the mask.
RectTransform* BuildRaceBar(Transform* canvas, bool isDouble, Throw& thrower, ThrowBot& bot) {
    const float width = 760, height = isDouble ? 92 : 52;
    RectTransform* bar = Element(isDouble ? "Double Progress" : "Single Progress", canvas, kTop, {0, -210, 0}, {width, height});
    Panel(*bar->gameObject(), Color{1, 1, 1, 0.85f});

    RectTransform* maskRect = Element("Final Segment", bar, kStretch, {0, 0, 0}, {0, 0});
    auto* mask = maskRect->gameObject()->AddComponent<RectMask2D>();
    RectTransform* gold = Element("Gold", maskRect, kStretch, {0, 0, 0}, {-8, -8});
    Panel(*gold->gameObject(), palette::kYellow);

    RectTransform* folder = Element("Separators", bar, kStretch, {0, 0, 0}, {0, 0});
    GameObject* tick = GameObject::CreateTemplate<RectTransform>("Seperator");
    auto* tickRect = static_cast<RectTransform*>(tick->transform());
    tickRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    tickRect->SetSizeDelta({6, height - 14});
    Picture(*tick, nullptr, Color{0.3f, 0.3f, 0.45f, 0.6f});

    auto* progress = bar->gameObject()->AddComponent<ProgressBar>();
    progress->isDoubleBar = isDouble;
    progress->PlayerController = thrower.gameObject();
    progress->BotController = bot.gameObject();
    progress->Seperator = tick;
    progress->SeperatorFolder = folder;
    progress->mask = mask;
    const Track player = BuildTrack(bar, isDouble ? 20 : 0, isDouble ? 30 : 34, width, palette::kOrange);
    progress->orangeProgress = player.fill;
    progress->orangeBall = player.ball;
    if (isDouble) {
        const Track rival = BuildTrack(bar, -20, 30, width, palette::kBotGreen);
        progress->greenProgress = rival.fill;
        progress->greenBall = rival.ball;
    }
    return bar;
}

// A hint: a line of text between the hoop and the ball, and the pointing hand.
// A tap hint's hand sits under the hoop it points at (it follows the aim
// point); a slide hint's hand starts at the ball.
GameObject* BuildHint(const char* name, Transform* canvas, const std::string& text, Throw* followHoopOf) {
    const ArtLibrary& art = ArtLibrary::Get();
    RectTransform* hint = Element(name, canvas, kStretch, {0, 0, 0}, {0, 0});
    RectTransform* caption = Element("Caption", hint, kBottom, {0, 760, 0}, {1000, 110});
    Label(*caption->gameObject(), text, 66, Color::white(), TextAnchor::MiddleCenter, 6.0f);
    if (followHoopOf) {
        RectTransform* area =
            Element(vocabulary::PressArea, hint, kBottomLeft, {0.5f, 0.5f}, {540, 1100, 0}, {300, 10});
        RectTransform* hand = Element("Hand", area, kCentre, {0.5f, 1.0f}, {30, -40, 0}, {170, 170});
        Picture(*hand->gameObject(), art.pointingHand)->raycastTarget = false;
        auto* follower = hint->gameObject()->AddComponent<PressAreaFollower>();
        follower->target = followHoopOf->Hoop->transform()->Find(vocabulary::HoopAimPoint);
        follower->area = area;
    }
    hint->gameObject()->SetActive(false);
    return hint->gameObject();
}

// The slide hint: the hand on the ball, an arrow up towards the hoops.
GameObject* BuildSlideHint(Transform* canvas, Throw& thrower) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* hint = BuildHint("Gestures_UI", canvas, "Slide towards the hoop!", nullptr);
    RectTransform* area = Element("Ball Area", hint->transform(), kBottomLeft, {0.5f, 0.5f}, {540, 200, 0}, {10, 10});
    RectTransform* hand = Element("Hand", area, kCentre, {0.5f, 1.0f}, {30, -30, 0}, {170, 170});
    Picture(*hand->gameObject(), art.pointingHand)->raycastTarget = false;
    RectTransform* arrow = Element("Arrow", area, kCentre, {0, 260, 0}, {120, 200});
    Label(*arrow->gameObject(), "^", 170, palette::kGold, TextAnchor::MiddleCenter, 7.0f);
    auto* follower = hint->AddComponent<PressAreaFollower>();
    follower->target = thrower.transform();
    follower->area = area;
    follower->spread = 10.0f;
    return hint;
}


// The first level's tap hint: a marked press area over the hoop, between two circles.
GameObject* BuildFirstTapHint(Transform* canvas, Throw& thrower) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* hint = BuildHint("Gestures_UI_TapFirst", canvas, "Tap the hoop to throw!", &thrower);
    auto* area = static_cast<RectTransform*>(hint->transform()->Find(vocabulary::PressArea));
    auto circle = [&](const char* name, float x) {
        RectTransform* c = Element(name, area, Anchor{{x, 0.5f}, {x, 0.5f}}, {0, 0, 0}, {150, 150});
        Picture(*c->gameObject(), art.disc, Color{1, 1, 1, 0.35f})->raycastTarget = false;
        return c;
    };
    thrower.GesturesMaskCircleLeft = circle("Circle Left", 0.0f);
    thrower.GesturesMaskCircleRight = circle("Circle Right", 1.0f);
    return hint;
}

// One row of the tuning panel: a caption, a slider and its value.
Slider* TuningRow(Transform* panel, const char* caption, float y, float min, float max, Text** value) {
    RectTransform* row = Element(caption, panel, kTop, {0, y, 0}, {900, 110});
    RectTransform* label = Element("Caption", row, kLeft, {0, 0.5f}, {20, 0, 0}, {300, 90});
    Label(*label->gameObject(), caption, 40, Color::white(), TextAnchor::MiddleLeft, 3.0f);
    RectTransform* track = Element("Track", row, kCentre, {60, 0, 0}, {420, 28});
    Panel(*track->gameObject(), Color{1, 1, 1, 0.35f});
    RectTransform* fill = Element("Fill", track, Anchor{{0, 0}, {0, 1}}, {0, 0.5f}, {0, 0, 0}, {0, 0});
    Panel(*fill->gameObject(), palette::kAmber);
    RectTransform* handle = Element("Handle", track, Anchor{{0, 0.5f}, {0, 0.5f}}, {0, 0, 0}, {56, 56});
    Picture(*handle->gameObject(), ArtLibrary::Get().disc, Color::white());
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->fillRect = fill;
    slider->handleRect = handle;
    RectTransform* number = Element("Value", row, Anchor{{1, 0.5f}, {1, 0.5f}}, {1, 0.5f}, {-20, 0, 0}, {150, 90});
    *value = Label(*number->gameObject(), "0.00", 40, palette::kGold, TextAnchor::MiddleRight, 3.0f);
    return slider;
}

// The developer's aids: the helper line and aim markers on the course hoop,
// the three-slider tuning panel, the frame-rate readout.
void BuildDeveloperAids(Transform* canvas, Throw& thrower) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* line = GameObject::Create("Helper Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->startWidth = lr->endWidth = 0.05f;
    lr->startColor = lr->endColor = Color{1, 0.9f, 0.2f, 0.9f};
    auto marker = [&](const char* name, Color c) {
        GameObject* m = GameObject::Create(name);
        m->transform()->SetLocalScale(Vector3::one() * 0.12f);
        m->AddComponent<MeshRenderer>(art.ball, Material::CreateUnlit(c));
        return m->transform();
    };
    auto* helper = thrower.Hoop->AddComponent<HelperViewer>();
    helper->lr = lr;
    helper->target = marker("Target Marker", palette::kPink);
    helper->focus = marker("Focus Marker", palette::kTeal);

    GameObject* host = GameObject::Create<RectTransform>("Tuning", canvas);
    auto* tuning = host->AddComponent<TestPanel>();
    RectTransform* panel = Element("Tuning Panel", host->transform(), kBottom, {0.5f, 0}, {0, 140, 0}, {960, 420});
    Panel(*panel->gameObject(), Color{0.08f, 0.07f, 0.2f, 0.8f});
    Text* value = nullptr;
    tuning->length = TuningRow(panel, "Helper", -60, 0, 3, &value);
    tuning->tLength = value;
    tuning->focus = TuningRow(panel, "Focus", -190, 0, 1, &value);
    tuning->tFocus = value;
    tuning->feed = TuningRow(panel, "Pop-up", -320, 0.3f, 3, &value);
    tuning->tFeed = value;
    tuning->panel = panel->gameObject();
    Ref<TestPanel> tp(tuning);
    tuning->length->onValueChanged.AddListener([tp](float) { if (tp) tp->Length(); });
    tuning->focus->onValueChanged.AddListener([tp](float) { if (tp) tp->Focus(); });
    tuning->feed->onValueChanged.AddListener([tp](float) { if (tp) tp->Feed(); });
    Button* toggle = MakeButton("Tuning Button", canvas, Anchor{{0, 0}, {0, 0}}, {90, 80, 0}, {140, 80}, "Tune",
                                Color{0.12f, 0.1f, 0.25f, 0.7f});
    toggle->onClick.AddListener([tp] { if (tp) tp->ButtonEvent(); });
    panel->gameObject()->SetActive(false);

    // The frame-rate readout keeps to the bottom-right corner, clear of the
    // header, the race bars and the balls (the viewer sets its own height
    // under the corner's top edge).
    RectTransform* corner = Element("FPS Corner", canvas, Anchor{{1, 0}, {1, 0}}, {1, 0}, {-20, 10, 0}, {300, 200});
    RectTransform* fps = Element("FPS", corner, kTop, {0.5f, 1}, {0, 0, 0}, {300, 110});
    auto* viewer = fps->gameObject()->AddComponent<FPSViewer>();
    viewer->FPS = Label(*fps->gameObject(), "", 34, Color::white(), TextAnchor::UpperCenter, 3.0f);
}

}  // namespace

void BuildLevelHud(const LevelData& level, const std::vector<User>& league, Throw& thrower, ThrowBot& bot,
                   bool developer) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();

    // The header: coins, cups and the level number. The pills grow with their
    // numbers and "Level N" grows to the left from its place by the gear; only
    // when they would meet is the lettering of all three made smaller.
    RectTransform* header = Element("Header", canvas, kTopStretch, {0.5f, 1}, {0, -40, 0}, {-80, 100});
    auto* row = header->gameObject()->AddComponent<RowLayout>();
    row->middleGap = kGap;
    row->leastMiddleGap = kLeastGap;
    row->Add(Counter("Coins", header, 0, art.coin));
    row->Add(Counter("Cups", header, kGap, art.cup));
    Text* money = row->items[0].text.get();
    Text* cups = row->items[1].text.get();
    // The committed totals, as the level opens (the onboarding writes them again).
    money->text = std::to_string(Prefs::GetInt(keys::OldMoney));
    cups->text = std::to_string(Prefs::GetInt(keys::OldCups));
    constexpr Vector2 kGearSize{92, 92};
    RectTransform* levelRect = Element("Level", header, Anchor{{1, 0.5f}, {1, 0.5f}}, {0, 0, 0}, {330, 100});
    const std::string levelWords = "Level " + std::to_string(Prefs::GetInt(keys::CompletedLevelCount));
    Text* levelLabel = Label(*levelRect->gameObject(), levelWords, 58, Color::white(), TextAnchor::MiddleRight, 5.0f);
    levelLabel->wrap = false;  // one line, however long the number
    Button* settings =
        MakeButton("Settings", header, Anchor{{1, 0.5f}, {1, 0.5f}}, {0, 0, 0}, kGearSize, "\u2699", kPill);
    // The gear keeps its place under the finger; "Level N" grows from it to the left.
    row->Add({.box = static_cast<RectTransform*>(settings->transform()), .side = RowLayout::Side::Right,
              .gapBefore = kGearEnd});
    row->Add({.box = levelRect, .text = levelLabel, .side = RowLayout::Side::Right, .gapBefore = kGap,
              .leastGapBefore = kLeastGap});
    Ref<Throw> th(&thrower);
    settings->onClick.AddListener([th] {
        if (th) th->Kesto_Settings();
    });

    // Race bars: both are built, each keeps itself only where it belongs.
    RectTransform* single = BuildRaceBar(canvas, false, thrower, bot);
    RectTransform* dual = BuildRaceBar(canvas, true, thrower, bot);

    // Gesture hints and the onboarding overlay.
    thrower.Gestures_UI = BuildSlideHint(canvas, thrower);
    thrower.Gestures_UI_Tap = BuildHint("Gestures_UI_Tap", canvas, "Tap the hoop!", &thrower);
    thrower.Gestures_UI_TapFirst = BuildFirstTapHint(canvas, thrower);
    RectTransform* onboard = Element("Onboarding", canvas, kTopStretch, {0.5f, 1}, {0, -290, 0}, {0, 110});
    Picture(*onboard->gameObject(), nullptr, Color{0.1f, 0.08f, 0.25f, 0.45f})->raycastTarget = false;
    RectTransform* motto = Element("Motto", onboard, kStretch, {0, 0, 0}, {0, 0});
    Label(*motto->gameObject(), level.bot ? "Race the bot to the final hoop!" : "Sink every hoop!", 52,
          palette::kGold, TextAnchor::MiddleCenter, 4.0f);
    onboard->gameObject()->SetActive(false);

    GameObject* onboarding = GameObject::Create("GesturesEvent", canvas);
    auto* gestures = onboarding->AddComponent<GesturesEvent>();
    gestures->onboard = onboard->gameObject();
    gestures->singleProgress = single;
    gestures->doubleProgress = dual;
    gestures->childGestures = {thrower.Gestures_UI, thrower.Gestures_UI_Tap, thrower.Gestures_UI_TapFirst};
    gestures->money = money;
    gestures->cup = cups;
    gestures->level = levelLabel;

    if (developer) BuildDeveloperAids(canvas, thrower);

    // End-of-match screens.
    thrower.Next_UI = BuildResultsScreen(canvas, thrower, league, single->gameObject(), dual->gameObject());
    thrower.Restart_UI = BuildRestartPanel(canvas, thrower);
}

}  // namespace swish
