// Pointer presses: what gets clicked, what blocks, what shows pressed; the raw
// pointer stays readable.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace swish {
namespace {

class Buttons : public UiTest {
protected:
    // A 200 × 100 unit button at the centre: screen 220..320 × 455..505.
    void SetUp() override {
        UiTest::SetUp();
        image = Box("Button_Play", root(), {200, 100});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }

    static constexpr Vector2 kOn{270, 480};
    static constexpr Vector2 kOff{100, 100};
    UiImage* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, AClickNeedsTheDownAndTheUpOnTheButton) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    } cases[] = {
        {"down and up on it", kOn, kOn, 1},
        {"down on it, up elsewhere", kOn, kOff, 0},
        {"down elsewhere, up on it", kOff, kOn, 0},
        {"slid within the button", kOn, {315, 500}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Press(c.down);
        EXPECT_EQ(clicks, 0) << "nothing happens on the way down";
        Input::Feed({true, (c.down + c.up) * 0.5f});  // a held frame on the way
        Ui::ProcessPointer(scene());
        Release(c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
    // The autoplay's way in: the centre of the button's screen rect.
    clicks = 0;
    Tap(button->rectTransform()->ScreenRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ANonInteractableOrHiddenButtonDoesNothingAndStillCoversWhatIsBelow) {
    UiImage* under = Box("under", root(), {400, 400});
    under->transform()->SetAsFirstSibling();
    int underClicks = 0;
    under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });

    button->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 0) << "the press does not fall through";

    button->interactable = true;
    auto* group = root()->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;

    // Made non-interactable while held: the release does not click.
    Press(kOn);
    button->interactable = false;
    Release(kOn);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;

    // Gone from view: the one below gets the press.
    image->gameObject()->SetActive(false);
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(Buttons, TheTopmostTargetDecidesAndOnlyRaycastTargetsCatchThePointer) {
    // A label on the button belongs to it.
    Layout fill;
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.size = {0, 0};
    Text* label = Element("Label", image->transform(), fill)->gameObject()->AddComponent<Text>();
    label->text = "Play";
    Tap(kOn);
    EXPECT_EQ(clicks, 1);

    // A panel drawn over the button takes the press…
    UiImage* cover = Box("cover", root(), {800, 800}, {}, Color::clear());
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
    // …unless it is not a raycast target, or moved under the button.
    cover->raycastTarget = false;
    Tap(kOn);
    EXPECT_EQ(clicks, 2);
    cover->raycastTarget = true;
    cover->transform()->SetAsFirstSibling();
    Tap(kOn);
    EXPECT_EQ(clicks, 3);

    // Of two overlapping buttons the later sibling wins; reordering flips it.
    UiImage* other = Box("other", root(), {200, 100}, {50, 0, 0});
    int otherClicks = 0;
    other->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++otherClicks; });
    Tap({300, 480});
    EXPECT_EQ(otherClicks, 1);
    image->transform()->SetAsLastSibling();
    Tap({300, 480});
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(Buttons, PressedTintShowsWhileHeldOverTheButton) {
    Draw();
    EXPECT_EQ(image->stateTint(), button->normalColor);
    Press(kOn);
    Draw();
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    EXPECT_TRUE(button->isPressed());
    const Color drawn = AllVertices(Draw())[0].color;
    EXPECT_EQ(drawn, image->color * button->pressedColor);

    Input::Feed({true, kOff});  // slid off, still held
    Ui::ProcessPointer(scene());
    Draw();
    EXPECT_EQ(image->stateTint(), button->normalColor);
    Release(kOff);
    EXPECT_FALSE(button->isPressed());

    button->interactable = false;
    Draw();
    EXPECT_EQ(image->stateTint(), button->disabledColor);
}

TEST_F(Buttons, TheRawPointerIsNotSwallowed) {
    Input::Feed({true, kOn});
    Ui::ProcessPointer(scene());
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vector3{kOn.x, kOn.y, 0}));
    Input::Feed({false, kOn});
    Ui::ProcessPointer(scene());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AClonedButtonKeepsItsListeners) {
    GameObject* copy = Instantiate(image->gameObject(), root());
    static_cast<RectTransform*>(copy->transform())->SetAnchoredPosition({0, 400, 0});  // 200 px higher
    image->gameObject()->SetActive(false);
    Tap({270, 680});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TemplatesDestroyedButtonsAndSceneChangesKeepTheInterfaceTrue) {
    // A button made as a template is neither drawn nor pressed until cloned under the canvas.
    GameObject* prefab = GameObject::CreateTemplate<RectTransform>("Button_Next");
    static_cast<RectTransform*>(prefab->transform())->SetSizeDelta({200, 100});
    prefab->AddComponent<UiImage>();
    int nextClicks = 0;
    prefab->AddComponent<Button>()->onClick.AddListener([&] { ++nextClicks; });
    image->gameObject()->SetActive(false);
    Tap(kOn);
    EXPECT_EQ(nextClicks, 0);
    EXPECT_TRUE(Draw().batches.empty());
    GameObject* next = Instantiate(prefab, root());
    Tap(kOn);
    EXPECT_EQ(nextClicks, 1);

    // Destroyed: gone at the end of the frame, for drawing and for the pointer.
    Destroy(next);
    engine.Frame(1.0f / 60.0f);
    Tap(kOn);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_TRUE(Draw().batches.empty());

    // A canvas kept across a scene change keeps working in the new scene.
    image->gameObject()->SetActive(true);
    DontDestroyOnLoad(canvasObject);
    engine.scenes().OpenNow("next", nullptr);
    EXPECT_EQ(canvasObject->scene(), &scene());
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Draw().batches.size(), 1u);
}

}  // namespace
}  // namespace swish
