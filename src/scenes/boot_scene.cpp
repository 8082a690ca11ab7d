#include "scenes/boot_scene.h"

#include "hud/vibration.h"
#include "platform/ui/dropdown.h"

#include <memory>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/services/kesto_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/scene/scene_manager.h"
#include "progress/delete_save_store.h"
#include "progress/level_loader.h"
#include "progress/starter.h"
#include "scenes/art/art_library.h"
#include "scenes/ball_prefab.h"
#include "scenes/ui_kit.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

constexpr Color kBackdrop = Color::FromHex(0x1E2233);
constexpr Color kFace = Color::FromHex(0x3A6FE0);
constexpr Color kLetters = Color::white();
constexpr Color kTestControl = Color::FromHex(0x3D70E0);  // the haptics panel's controls

// The menu's column: one row of 150 layout units per control, from the top.
constexpr float kRowHeight = 150.0f;
constexpr float kFirstRow = -320.0f;

// An element on the menu's column, `row` rows from the top (the title's row is −1).
GameObject* Row(const std::string& name, GameObject* menu, int row, Vector2 size = {700, 120}) {
    const Vector3 at{0, kFirstRow - kRowHeight * float(row), 0};
    return UiKit::Element(name, menu->transform(), UiKit::kTop, {0.5f, 0.5f}, at, size)->gameObject();
}

// An element of its own size, centred at `position` in its parent.
GameObject* Box(const std::string& name, GameObject* parent, Vector3 position, Vector2 size) {
    return UiKit::Element(name, parent->transform(), UiKit::kCentre, position, size)->gameObject();
}

// The words over a control, filling it.
Text* Caption(GameObject* parent, const std::string& text, int size) {
    RectTransform* rect =
        UiKit::Element(vocabulary::ButtonCaption, parent->transform(), UiKit::kStretch, {0, 0, 0}, {0, 0});
    return UiKit::Label(*rect->gameObject(), text, size, kLetters);
}

Button* MenuButton(GameObject* menu, const std::string& name, int row) {
    GameObject* go = Row(name, menu, row);
    UiImage* face = UiKit::Picture(*go, nullptr, kFace);
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = face;
    Caption(go, name, 56);
    return button;
}

// A small button of its own size at x on a row.
Button* RowButton(GameObject* row, const std::string& name, const std::string& caption, float x, float width) {
    GameObject* go = Box(name, row, {x, 0, 0}, {width, 120});
    UiImage* face = UiKit::Picture(*go, nullptr, kFace);
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = face;
    Caption(go, caption, 56);
    return button;
}

// Opens any level of the build: "<" and ">" choose it, the middle button
// opens it through a level loader (held, so that it never opens one by itself).
void BuildLevelPicker(GameObject* menu, int row) {
    GameObject* picker = Row("Level Picker", menu, row);
    auto* loader = picker->AddComponent<LevelLoader>();
    loader->enabled = false;
    Button* open = RowButton(picker, "Open Level", "Open level 1", 0, 420);
    Ref<LevelLoader> chosen(loader);
    Ref<Text> caption(
        open->GetComponent<Transform>()->Find(vocabulary::ButtonCaption)->gameObject()->GetComponent<Text>());
    auto step = [chosen, caption](int by) {
        if (!chosen) return;
        const int levels = Scenes::sceneCount() - 1;  // scene 0 is the boot
        if (levels < 1) return;
        chosen->currentLevel = (chosen->currentLevel - 1 + by + levels) % levels + 1;
        if (caption) caption->text = "Open level " + std::to_string(chosen->currentLevel);
    };
    RowButton(picker, "Previous Level", "<", -290, 120)->onClick.AddListener([step] { step(-1); });
    RowButton(picker, "Next Level", ">", 290, 120)->onClick.AddListener([step] { step(+1); });
    open->onClick.AddListener([chosen] { if (chosen) chosen->Load_Scene(); });
}

// Wipes the whole save store, after asking once: the first press asks, the
// second wipes (and the button says DONE); a press after that asks again.
void BuildWipeSave(GameObject* menu, int row) {
    Button* wipe = MenuButton(menu, "Wipe Save", row);
    Ref<Text> caption(wipe->transform()->Find(vocabulary::ButtonCaption)->gameObject()->GetComponent<Text>());
    auto asked = std::make_shared<bool>(false);
    wipe->onClick.AddListener([caption, asked] {
        if (!caption) return;
        if (!*asked) {
            *asked = true;
            caption->text = "Sure? Tap to wipe";
            return;
        }
        *asked = false;
        caption->gameObject()->AddComponent<DeleteSaveStore>();  // wipes as it starts, then says DONE
    });
}

// The developer menu: hidden; the boot shows it.
GameObject* BuildMenu(Starter* starter) {
    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();

    GameObject* menu =
        UiKit::Element("Menu", canvasObject->transform(), UiKit::kStretch, {0, 0, 0}, {0, 0})->gameObject();
    UiKit::Picture(*menu, nullptr, kBackdrop);

    GameObject* title = Row("Title", menu, -1, {900, 160});
    Caption(title, "Developer", 90);

    // The menu's controls call the boot by its handle: the menu lives and dies
    // with the boot scene, but a handle is what survives a wrong guess.
    Ref<Starter> boot(starter);
    MenuButton(menu, "TestAB 0", 0)->onClick.AddListener([boot] { if (boot) boot->TestAB(0); });
    MenuButton(menu, "TestAB 1", 1)->onClick.AddListener([boot] { if (boot) boot->TestAB(1); });
    MenuButton(menu, "ResetConfig", 2)->onClick.AddListener([boot] { if (boot) boot->ResetConfig(); });

    GameObject* kesto = Row("Open_Kesto", menu, 3);
    UiImage* box = UiKit::Picture(*kesto, nullptr, kFace);
    GameObject* mark =
        UiKit::Element("Checkmark", kesto->transform(), {{0, 0}, {0, 1}}, {0, 0.5f}, {0, 0, 0}, {120, 0})->gameObject();
    UiImage* check = UiKit::Picture(*mark, nullptr, Color::FromHex(0x3DDC84));
    check->raycastTarget = false;
    Caption(kesto, "Open_Kesto", 56);
    Toggle* toggle = kesto->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    Ref<Toggle> kestoToggle(toggle);
    toggle->onValueChanged.AddListener([boot, kestoToggle](bool) {
        if (boot) boot->Open_Kesto(kestoToggle.get());
    });

    // The haptics test panel: a dropdown of the ten kinds, play the chosen kind
    // or a plain vibration, and a line naming what was played.
    GameObject* host = GameObject::Create<RectTransform>("Vibration", menu->transform());
    auto* vibration = host->AddComponent<Vibration>();
    GameObject* tester = Row("HapticsTester", menu, 9, {900, 420});
    UiKit::Picture(*tester, nullptr, Color::FromHex(0x2C3550));
    GameObject* kinds = Box("Kinds", tester, {0, 120, 0}, {800, 100});
    UiKit::Picture(*kinds, nullptr, kTestControl);
    auto* dropdown = kinds->AddComponent<Dropdown>();
    for (HapticTypes kind : Vibration::kDropdownKinds) dropdown->options.push_back(HapticName(kind));
    dropdown->captionText = Caption(kinds, dropdown->options.front(), 48);
    Ref<Vibration> vib(vibration);
    dropdown->onValueChanged.AddListener([vib](int) { if (vib) vib->SetVib(); });
    auto testButton = [&](const char* name, float x, auto call) {
        GameObject* b = Box(name, tester, {x, 0, 0}, {390, 100});
        UiKit::Picture(*b, nullptr, kTestControl);
        Caption(b, name, 44);
        b->AddComponent<Button>()->onClick.AddListener([vib, call] { if (vib) call(*vib); });
    };
    testButton("Haptic", -205, [](Vibration& v) { v.Vibrate(); });
    testButton("Vibrate", 205, [](Vibration& v) { v.VibrateFunction(); });
    GameObject* said = Box("Played", tester, {0, -130, 0}, {800, 90});
    vibration->text = Caption(said, "", 40);
    vibration->dropdown = dropdown;
    vibration->tester = tester;
    tester->SetActive(false);
    MenuButton(menu, "Haptics", 4)->onClick.AddListener([vib] { if (vib) vib->OpenClose(); });

    BuildLevelPicker(menu, 5);
    BuildWipeSave(menu, 6);

    menu->SetActive(false);
    return menu;
}

}  // namespace

void BuildBootScene(Scene&, bool developer) {
    GameObject* host = GameObject::Create(KestoManager::kObjectName);
    host->AddComponent<KestoManager>();
    host->SetActive(false);

    GameObject* boot = GameObject::Create("Starter");
    Starter* starter = boot->AddComponent<Starter>();
    starter->isDeveloper = developer;
    starter->BallMaterial = MakeBallMaterial();
    starter->BallFirstSprite = ArtLibrary::Get().ballSkinSprites.front();
    starter->Kesto_Manager = host;
    if (developer) starter->Menu = BuildMenu(starter);
}

}  // namespace swish
