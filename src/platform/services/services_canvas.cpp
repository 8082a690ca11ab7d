/*
 * Builds the object trees of the advert card and the settings panel, and paints the card's picture
 * in code. Each builder hangs a root on the caller's canvas, lays out its children with a few
 * shared helpers and stores the controls in the component that will run them; from then on the
 * component is in charge. The one thing carried between calls is the card picture, which the
 * caller holds and passes back in.
 */
#include "platform/services/services_canvas.h"

#include <cmath>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/services/interstitial_card.h"
#include "platform/services/settings_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"

namespace swish {

namespace {

constexpr float kPi = 3.14159265f;

// The house colours: warm orange into hot pink, cream lettering on dark outlines.
constexpr Color kSkyTop = Color::FromHex(0xFF9A1F);
constexpr Color kSkyBottom = Color::FromHex(0xFF3D7F);
constexpr Color kInk = Color::FromHex(0x2A1038);
constexpr Color kCream = Color::FromHex(0xFFF6E0);
constexpr Color kRim = Color::FromHex(0xE8352E);
constexpr Color kBall = Color::FromHex(0xF47A1F);
constexpr Color kSeam = Color::FromHex(0x4A2008);

GameObject* Node(const std::string& name, GameObject* parent) {
    return GameObject::Create<RectTransform>(name, parent->transform());
}

// The cast is unchecked: pass only objects created with a RectTransform, as Node() and
// ServicesCanvas::Make() do.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Stretches over the parent with the given insets (layout units).
void Fill(GameObject* go, float left = 0, float bottom = 0, float right = 0, float top = 0) {
    RectTransform* rt = Rt(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({left, bottom});
    // These offsets are measured from the parent's top right corner, so the insets are negated to
    // point inwards. With 18 on all sides, the check mark in its 120-unit box comes out 84 units
    // wide.
    rt->SetOffsetMax({-right, -top});
}

// A box of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
void Place(GameObject* go, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
    RectTransform* rt = Rt(go);
    // With both anchors on one point the size delta is the size itself, and sharing that point
    // with the pivot makes the offset run from the matching edge. The advert's close button, at
    // {1, 1} with offset {-40, -40}, has its top right corner 40 units in from both edges.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({offset.x, offset.y, 0});
}

// Cream lettering on the bright card gets a dark outline of `outline` layout units.
Text* Label(GameObject* go, const std::string& text, int size, Color color, TextAnchor alignment,
            float outline = 0.0f) {
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->outlineColor = kInk;
    t->outlineWidth = outline;
    t->raycastTarget = false;
    return t;
}

UiImage* Panel(GameObject* go, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
    UiImage* image = go->AddComponent<UiImage>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

// The button comes back without a click listener; its owner adds one, as SettingsPanel::Bind()
// does.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 anchor,
                   Vector2 size, Vector2 offset, Color face) {
    GameObject* go = Node(name, parent);
    Place(go, anchor, size, offset);
    UiImage* background = Panel(go, face);
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    GameObject* text = Node("Text", go);
    Fill(text);
    Label(text, caption, 56, kCream, TextAnchor::MiddleCenter);
    return button;
}

// A labelled switch in a row of the settings panel.
Toggle* MakeSwitch(GameObject* parent, const std::string& name, const std::string& caption, float y, bool on) {
    GameObject* row = Node(name + " Row", parent);
    Place(row, {0.5f, 1.0f}, {640, 130}, {0, y});
    GameObject* label = Node("Label", row);
    Place(label, {0.0f, 0.5f}, {420, 120});
    Label(label, caption, 64, kInk, TextAnchor::MiddleLeft);

    GameObject* box = Node(name, row);
    Place(box, {1.0f, 0.5f}, {120, 120});
    UiImage* background = Panel(box, kInk);
    GameObject* mark = Node("Checkmark", box);
    Fill(mark, 18, 18, 18, 18);
    UiImage* check = Panel(mark, Color::FromHex(0x3DDC84));
    check->raycastTarget = false;

    Toggle* toggle = box->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // Set without notifying: showing the stored state is not a flip by the player and must not be
    // reported as one.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

}  // namespace

GameObject* ServicesCanvas::Make(const std::string& name) {
    GameObject* root = GameObject::Create<RectTransform>(name);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(root);
    return root;
}

InterstitialCard* ServicesCanvas::MakeInterstitial(GameObject* canvas, std::shared_ptr<Sprite>& art,
                                                   std::function<void()> onComplete, float delay) {
    // Painted only when the caller's pointer is empty, and stored back through the reference, so
    // later cards share one sprite.
    if (!art) art = PaintCardArt();
    GameObject* root = Node(InterstitialCard::kObjectName, canvas);
    Fill(root);
    InterstitialCard* card = root->AddComponent<InterstitialCard>();
    card->onComplete = std::move(onComplete);
    card->delay = delay;

    GameObject* face = Node("Card", root);
    Fill(face);
    Panel(face, Color::white(), art)->preserveAspect = false;
    card->Card = face;

    GameObject* title = Node("Title", face);
    Place(title, {0.5f, 1.0f}, {1000, 200}, {0, -170});
    Label(title, "SWISHLINE", 150, kCream, TextAnchor::MiddleCenter, 6.0f);

    GameObject* pitch = Node("Pitch", face);
    Place(pitch, {0.5f, 0.0f}, {960, 240}, {0, 330});
    Label(pitch, "One more shot?\nYour next hoop is waiting!", 72, kCream, TextAnchor::MiddleCenter, 4.0f);

    GameObject* countdown = Node("Countdown", face);
    Place(countdown, {0.5f, 0.0f}, {300, 180}, {0, 110});
    card->Countdown = Label(countdown, "3", 140, kCream, TextAnchor::MiddleCenter, 6.0f);

    Button* close = MakeButton(face, InterstitialCard::kCloseButtonName, "X", {1.0f, 1.0f}, {140, 140},
                               {-40, -40}, Color{kInk.r, kInk.g, kInk.b, 0.85f});
    card->CloseButton = close;
    // The button starts both hidden and unresponsive, so both settings have to be turned on before
    // it can close the advert.
    close->interactable = false;
    close->gameObject()->SetActive(false);

    // Only the face is hidden; the root with the card component stays active. A delay of 0 or -1
    // leaves the face showing from the start.
    if (delay > 0) face->SetActive(false);  // waits hidden
    return card;
}

SettingsPanel* ServicesCanvas::MakeSettings(GameObject* canvas, bool soundOn, bool hapticsOn,
                                            std::function<void(bool)> onSound,
                                            std::function<void(bool)> onHaptics) {
    GameObject* root = Node(SettingsPanel::kObjectName, canvas);
    Fill(root);
    Panel(root, Color{0.0f, 0.0f, 0.0f, 0.6f});  // dims the game and catches its taps
    SettingsPanel* panel = root->AddComponent<SettingsPanel>();

    GameObject* sheet = Node(SettingsPanel::kSheetName, root);
    Place(sheet, {0.5f, 0.5f}, {820, 760});
    Panel(sheet, kCream);

    GameObject* title = Node("Title", sheet);
    Place(title, {0.5f, 1.0f}, {760, 160}, {0, -30});
    Label(title, "Settings", 90, kInk, TextAnchor::MiddleCenter);

    // Rows hang from the sheet's top edge and are 130 high: sound covers 220 to 350 and vibration
    // 380 to 510, which keeps them clear of the buttons at 570 to 710 on the 760-high sheet.
    panel->SoundToggle = MakeSwitch(sheet, SettingsPanel::kSoundName, "Sound", -220, soundOn);
    panel->HapticsToggle = MakeSwitch(sheet, SettingsPanel::kHapticsName, "Vibration", -380, hapticsOn);
    panel->CloseButton =
        MakeButton(sheet, SettingsPanel::kCloseName, "Done", {0.5f, 0.0f}, {340, 140}, {-190, 50}, kRim);
    panel->QuitButton =
        MakeButton(sheet, SettingsPanel::kQuitName, "Quit", {0.5f, 0.0f}, {340, 140}, {190, 50}, kInk);

    panel->onSound = std::move(onSound);
    panel->onHaptics = std::move(onHaptics);
    // Must follow the control assignments, because Bind() skips a control that is still null and
    // would leave it without a listener. The two callbacks are looked up at each flip instead.
    panel->Bind();
    return panel;
}

std::shared_ptr<Sprite> ServicesCanvas::PaintCardArt() {
    // Painted small (a quarter of the reference layout) and stretched: the
    // shapes are soft and round, so the enlargement does not show.
    constexpr int w = 270, h = 480;
    Image picture(w, h);
    // Here y runs downwards, from kSkyTop at 0 to kSkyBottom at 480. It is a function so that the
    // hole in the rim can be filled from the same gradient.
    auto sky = [](float, float y) { return Color::Lerp(kSkyTop, kSkyBottom, y / float(h)); };
    picture.FillRect(0, 0, float(w), float(h), sky);

    // Sun rays from behind the hoop.
    const Vector2 hub{135, 190};
    // Twelve rays start 30 degrees apart and are about 13 degrees wide. Their length of 400 passes
    // the farthest corner, some 320 pixels from the hub, so no ray ends inside the picture.
    for (int i = 0; i < 12; ++i) {
        const float a0 = (float(i) + 0.0f) * kPi / 6.0f, a1 = a0 + kPi / 14.0f;
        picture.FillPolygon({hub, {hub.x + 400 * std::cos(a0), hub.y + 400 * std::sin(a0)},
                             {hub.x + 400 * std::cos(a1), hub.y + 400 * std::sin(a1)}},
                            Color{1, 1, 1, 0.10f});
    }

    // Backboard and its target square.
    picture.FillRoundedRect(70, 110, 130, 90, 8, kCream);
    picture.FillRoundedRect(108, 148, 54, 44, 4, kRim);
    picture.FillRoundedRect(114, 154, 42, 34, 2, kCream);

    // Net: threads from the rim down to a narrower mouth.
    for (int i = 0; i <= 6; ++i) {
        // The tops spread over x 105 to 165 and the lower ends over 117 to 153; the middle thread,
        // at t = 0.5, hangs straight down at 135.
        const float t = float(i) / 6.0f;
        picture.DrawLine({105 + 60 * t, 212}, {117 + 36 * t, 262}, 2.5f, kCream);
    }
    picture.DrawLine({110, 232}, {160, 232}, 2.0f, kCream);
    picture.DrawLine({114, 250}, {156, 250}, 2.0f, kCream);
    // Rim: a ring seen a little from above, a flat ellipse with the sky through it.
    picture.FillEllipse({135, 210}, {38, 11}, kRim);
    // Drawn after the net, so it also covers the thread ends inside the ring. Its centre is one
    // pixel higher than the rim's, which leaves the front of the rim thicker (6 pixels) than the
    // back (4).
    picture.FillEllipse({135, 209}, {31, 6}, sky);

    // Speed streaks behind the ball.
    for (int i = 0; i < 3; ++i)
        picture.DrawLine({50.0f + 14 * i, 360.0f - 22 * i}, {120.0f + 14 * i, 305.0f - 22 * i}, 6, Color{1, 1, 1, 0.55f});

    // The ball, on its way up.
    const Vector2 ball{170, 290};
    const float r = 40;
    picture.FillCircle(ball, r + 4, kInk);
    picture.FillCircle(ball, r, kBall);
    picture.DrawLine({ball.x - r, ball.y}, {ball.x + r, ball.y}, 4, kSeam);
    picture.DrawLine({ball.x, ball.y - r}, {ball.x, ball.y + r}, 4, kSeam);
    // The curved seams belong to circles of radius 38 centred 50 pixels left and right of the
    // ball, so they pass 12 pixels from its middle. At 0.85 radians either way their ends lie
    // about 38 from the ball's centre, just inside its edge at 40. The right seam mirrors the left
    // by turning around pi.
    picture.DrawArc({ball.x - r * 1.25f, ball.y}, r * 0.95f, -0.85f, 0.85f, 4, kSeam);
    picture.DrawArc({ball.x + r * 1.25f, ball.y}, r * 0.95f, kPi - 0.85f, kPi + 0.85f, 4, kSeam);
    picture.FillCircle({ball.x - 16, ball.y - 18}, 9, Color{1, 1, 1, 0.35f});

    return Sprite::FromTexture(Texture::Create(std::move(picture)));
}

}  // namespace swish
