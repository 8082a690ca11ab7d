// tests/throwing/throw_court.cpp: the small court of the thrower tests.
#include "throwing/throw_court.h"

namespace swish::testing {

namespace {

// The box goes under `parent` before its position is set, so `local` is relative to the hoop or
// its pivot. It is a trigger, so rays can find it but balls pass through. Its tag carries the name
// of the hoop it belongs to, while its own name is the same on every hoop.
GameObject* ClickBox(const std::string& hoopName, Transform* parent, int layer, Vector3 local, Vector3 size) {
    GameObject* click = GameObject::Create("ClickTrigger", parent);
    click->transform()->SetLocalPosition(local);
    auto* box = click->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    click->SetLayer(layer);
    click->tag = hoopName;
    return click;
}

// A hoop as the thrower sees it: a flat click box at rim height over the pole,
// the aim point just above it and the helper point one unit to its side.
GameObject* PlainHoop(const std::string& name, int layer, Vector3 at, float yaw) {
    GameObject* hoop = GameObject::Create(name);
    hoop->transform()->SetPosition(at);
    hoop->transform()->SetEulerAngles({0, yaw, 0});
    // A kinematic body without gravity stays where its transform puts it, so physics neither drops
    // the hoop nor lets a ball push it.
    auto* body = hoop->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // The box is 0.1 thick around height 5, so its top face lies at 5.05. A ray entering there,
    // pushed 0.2 along the normal by SolvedVelocity, gives a target height of 5.25, slightly above
    // the aim point at 5.17.
    ClickBox(name, hoop->transform(), layer, {0, kRimHeight, 0}, {2.3f, 0.1f, 2.3f});
    GameObject::Create("CorrectPosition", hoop->transform())->transform()->SetLocalPosition({0, kRimHeight + 0.17f, 0});
    GameObject::Create("HelperPosition", hoop->transform())->transform()->SetLocalPosition({1, kRimHeight + 0.17f, 0});
    return hoop;
}

// Nothing plays until the thrower asks for it. With no loop, 0.2 s of emission and 0.2 s of
// particle life, a burst is over in about 0.4 s, or 24 frames, well inside the 60 frames the fuse
// test waits.
ParticleSystem* Effect(const std::string& name) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.2f;
    return ps;
}

// The samples are a constant level; only the length matters. Half a second gives half of
// kSampleRate samples, with any fraction cut off.
AudioClipRef Clip(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.1f));
}

std::shared_ptr<Texture> PlainTexture(Color c) {
    return Texture::Create(Image(4, 4, c), TextureWrap::Repeat);
}

}  // namespace

// Runs anew for each level that is opened. Object names and child paths are a contract with
// ThrowCourt::Open and the tests, which look them up by string, so a rename here must be made
// there too.
void BuildCourt() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = Camera::kMainCameraTag;
    cameraObject->transform()->SetPosition({0, 10, -8});
    cameraObject->transform()->SetEulerAngles({15, 0, 0});
    cameraObject->AddComponent<Camera>();

    // The course.
    std::vector<Ref<Transform>> places;
    // The placements lie far enough apart to tell one move from another: 0 to 1 is about 3.2
    // units, 1 to 2 about 4.6 and 0 to 2 about 2.2, against the 0.5 margins the course tests use.
    const Vector3 placeAt[3] = {{0, 0, 12}, {2.5f, 0, 14}, {-2, 0, 13}};
    const float placeYaw[3] = {180, 160, 200};
    for (int i = 0; i < 3; ++i) {
        GameObject* place = GameObject::Create("Place" + std::to_string(i));
        place->transform()->SetPosition(placeAt[i]);
        place->transform()->SetEulerAngles({0, placeYaw[i], 0});
        places.push_back(place->transform());
    }

    // The hoops; the player's stands off to the side until Start puts it on placement 0.
    GameObject* hoop = PlainHoop("Hoop Player", 6, {1, 0, 20}, 90);
    hoop->AddComponent<HoopAutomation>();
    GameObject* pivot = GameObject::Create("HoopPivot", hoop->transform());
    // This second active click box sits one level deeper, under the pivot, so code that handles
    // only the hoop's direct children would miss it.
    ClickBox("Hoop Player", pivot->transform(), 6, {0, 1, 0}, {0.3f, 0.3f, 0.3f});
    // The spare shares the name and layer of the other two but is inactive, which lets a test
    // check that a layer change leaves inactive boxes on layer 6.
    GameObject* spare = ClickBox("Hoop Player", hoop->transform(), 6, {0, -3, 0}, {0.3f, 0.3f, 0.3f});
    spare->SetActive(false);
    // Each hoop has its own click layer (6, 8 and 7), so a ray mask can pick out a single hoop.
    GameObject* botHoop = PlainHoop("Hoop Bot", 8, {-5, 0, 14}, 180);
    GameObject* finalHoop = PlainHoop("Hoop Final", 7, {5, 0, 16}, 180);

    auto arrowMaterial = Material::Create(Color::FromHex(0x33AAFF));
    auto arrowFinalMaterial = Material::Create(Color::FromHex(0xFFD700));
    GameObject* arrow = GameObject::Create("ArrowPointer", hoop->transform());
    arrow->transform()->SetLocalPosition({0, 7, 0.5f});
    arrow->transform()->SetLocalEulerAngles({0, 30, 15});
    // No mesh is needed, since the tests look only at the material; Open reads it back through
    // this path.
    GameObject::Create("Line002", arrow->transform())->AddComponent<MeshRenderer>(nullptr, arrowMaterial);

    // The ball template.
    auto skin = Material::Create(Color::FromHex(0xFF0000));
    GameObject* ball = GameObject::CreateTemplate("Ball");
    ball->AddComponent<Rigidbody>()->mass = 0.6f;
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    GameObject* meshes = GameObject::Create("BallMeshes", ball->transform());
    GameObject::Create("Base", meshes->transform())->AddComponent<MeshRenderer>(nullptr, skin);
    auto* trail = GameObject::Create("Particle", ball->transform())->AddComponent<ParticleSystem>();
    trail->playOnAwake = false;
    ball->AddComponent<BallAutomation>();
    auto* sounds = ball->AddComponent<HoopAudio>();
    auto* fireball = GameObject::Create("Fireball", ball->transform())->AddComponent<AudioSource>();
    fireball->clip = Clip("fireball", 1.0f);
    sounds->Fireball = fireball;

    // The interface.
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* left = GameObject::Create<RectTransform>("CircleLeft", canvas->transform());
    GameObject* right = GameObject::Create<RectTransform>("CircleRight", canvas->transform());
    GameObject* scoreText = GameObject::Create<RectTransform>("ScoreText", canvas->transform());
    auto* text = scoreText->AddComponent<Text>();
    // A score number never prints as this, so a test can tell whether the text has been written.
    text->text = "-";

    GameObject* opponent = GameObject::Create("OpponentController");
    opponent->AddComponent<ThrowBot>()->enabled = false;  // present, but it never plays here
    opponent->SetActive(false);

    GameObject* next = GameObject::Create("Next_UI");
    auto* results = next->AddComponent<WinEvent>();
    const Color skinColours[3] = {Color::FromHex(0x2266FF), Color::FromHex(0x22CC44), Color::FromHex(0xFFAA00)};
    // The order matters: Open copies these textures into court_.skinTextures in the same sequence,
    // so index i means the same skin in both.
    for (const Color& c : skinColours) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = PlainTexture(c);
        results->BallSprites.push_back(sprite);
    }
    next->SetActive(false);
    GameObject* restart = GameObject::Create("Restart_UI");
    restart->SetActive(false);
    GameObject* slideHint = GameObject::Create("Gestures_UI");
    GameObject* tapFirstHint = GameObject::Create("Gestures_UI_TapFirst");
    GameObject* tapHint = GameObject::Create("Gestures_UI_Tap");
    for (GameObject* hint : {slideHint, tapFirstHint, tapHint}) hint->SetActive(false);

    auto* voice = GameObject::Create("Voice")->AddComponent<AudioSource>();

    GameObject* controller = GameObject::Create("BallControllerForPlayer");
    controller->transform()->SetPosition(kThrowPoint + Vector3(1.5f, 0, 0));  // off centre: moved when there is no bot
    // The fields can be filled in after the component is added because Start does not run until
    // the first frame.
    auto* th = controller->AddComponent<Throw>();
    th->ScoreText = text;
    th->OpponentController = opponent;
    th->Ball = ball;
    th->Hoop = hoop;
    th->OpponentHoop = botHoop;
    th->FinalHoop = finalHoop;
    th->ArrowPointer = arrow;
    th->ArrowFinalMaterial = arrowFinalMaterial;
    th->Confetti = Effect("Confetti");
    th->Fuse = Effect("Fuse");
    th->BasketEffect = Effect("BasketEffect");
    th->BasketEffectFinal = Effect("BasketEffectFinal");
    // Three placements make N = 3: baskets 1 and 2 move the hoop, and the third sends it away.
    // That is why tests set the score to 2 before the last AddPoint.
    th->HoopTransforms = places;
    th->Next_UI = next;
    th->Restart_UI = restart;
    th->Gestures_UI = slideHint;
    th->Gestures_UI_TapFirst = tapFirstHint;
    th->Gestures_UI_Tap = tapHint;
    th->GesturesMaskCircleLeft = left->transform()->GetComponent<RectTransform>();
    th->GesturesMaskCircleRight = right->transform()->GetComponent<RectTransform>();
    th->Voice = voice;
    th->Voices = {Clip("nice", 0.5f), Clip("great", 0.5f), Clip("awesome", 0.5f)};
    th->timeToRebuild = 0.5f;
}

void ThrowCourt::SetUp() {
    save = SaveDatabase::Open(folder.File("save.db"));
    store = std::make_unique<Store>(*save);
    Prefs::Use(store.get());
    // A fixed seed gives every test the same random sequence, whatever ran before it.
    Random::InitState(20240611);
    Input::Reset();
    Screen::SetSize(540, 960);
    Physics::SetGravity({0, -9.81f, 0});
    PublisherServices::Use(&services);
    PublisherServices::StartInstalled();
    // The engine calls these hooks while running a frame, so a pointer change must be scripted
    // before the Frames call that should see it.
    engine.sampleInput = [this] { pointer.Sample(); };
    engine.advanceClocks = [this](float dt) { audio.Advance(dt); };

    std::vector<SceneEntry> list;
    list.push_back({"boot", [this](Scene&) { ++builds[0]; }});
    // `i` is captured by value because the builder runs later, when the loop variable is gone. The
    // count goes up before the court is built, so it records loads started.
    for (int i = 1; i < kSceneCount; ++i)
        list.push_back({"level " + std::to_string(i), [this, i](Scene&) {
                            ++builds[size_t(i)];
                            BuildCourt();
                        }});
    engine.scenes().SetBuildList(std::move(list));
}

// Scenes go first, while the services and preferences their objects may use are still installed.
// The global pointers are then cleared before the fixture's members, which they point to, are
// destroyed.
void ThrowCourt::TearDown() {
    engine.scenes().Shutdown();
    PublisherServices::StopInstalled();
    PublisherServices::Use(nullptr);
    Prefs::Use(nullptr);
    Input::Reset();
}

// Only levels 1 to 9 fit here: the boot scene builds no controller, and the lookups below need
// one. No frame has run on return, so a test can still change fields before Start.
void ThrowCourt::Open(int index) {
    // A fresh level starts with the pointer up, whatever the last one left it in.
    pointer.Clear();
    pointer.Idle({0, 0});
    engine.scenes().OpenNow(index);
    // Starting from an empty Court drops pointers into the previous scene and keeps skinTextures
    // from growing by three on each reopening.
    court_ = Court{};
    court_.th = GameObject::Find("BallControllerForPlayer")->GetComponent<Throw>();
    court_.hoop = GameObject::Find("Hoop Player");
    court_.botHoop = GameObject::Find("Hoop Bot");
    court_.finalHoop = GameObject::Find("Hoop Final");
    court_.ball = court_.th->Ball;
    court_.arrow = court_.th->ArrowPointer;
    court_.circleLeft = court_.th->GesturesMaskCircleLeft;
    court_.circleRight = court_.th->GesturesMaskCircleRight;
    auto* base = court_.ball->transform()->Find("BallMeshes")->Find("Base")->gameObject()->GetComponent<MeshRenderer>();
    court_.skin = base->sharedMaterials().front();
    court_.arrowMaterial = court_.arrow->transform()->Find("Line002")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
    court_.arrowFinalMaterial = court_.th->ArrowFinalMaterial;
    for (auto& sprite : court_.th->Next_UI->GetComponent<WinEvent>()->BallSprites)
        court_.skinTextures.push_back(sprite->texture);
}

// Every step is exactly 1/60 s, so 60 frames are one second of game time however fast the machine
// is.
void ThrowCourt::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

// The cap of 600 frames keeps a stuck thrower from hanging the run. A failed ASSERT leaves only
// this function; the calling test carries on with the failure recorded.
void ThrowCourt::WaitReady() {
    for (int i = 0; i < 600 && (th().throwLock || th().BallAnimate); ++i) Frames();
    ASSERT_FALSE(th().throwLock);
    ASSERT_FALSE(th().BallAnimate);
}

// Rounding means a ray back through this pixel can miss the world point slightly, so expected
// velocities are solved from the pixel's own ray.
Vector2 ThrowCourt::ScreenOf(const Vector3& world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {std::round(p.x), std::round(p.y)};
}

Vector3 ThrowCourt::AimPointOf(const GameObject* hoop) {
    return hoop->transform()->Find("CorrectPosition")->position();
}

// Call this while the ball to be thrown is still in place, since its current position is the
// starting point. A miss is recorded as a failure but does not stop the calculation, so the
// returned value then means nothing.
Vector3 ThrowCourt::SolvedVelocity(Vector2 pixel, int mask, bool isFast, Vector3 targetVelocity) {
    RaycastHit hit;
    const Ray ray = Camera::main()->ScreenPointToRay(Vector3(pixel.x, pixel.y, 0));
    EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, mask)) << "nothing under " << pixel.x << ", " << pixel.y;
    return ThrowingVelocityToReachTheTarget::CalculateVelocity(th().CopyBall->transform()->position(),
                                                               hit.point + 0.2f * hit.normal, targetVelocity, isFast);
}

// All three conditions are needed: a body exists, it has been released from its kinematic hold,
// and the thrower is locked until the next ball.
bool ThrowCourt::Thrown() const {
    return court_.th->rb && !court_.th->rb->isKinematic && court_.th->throwLock;
}

// Requires a current body; check Thrown() first.
Vector3 ThrowCourt::BallVelocity() const { return court_.th->rb->velocity(); }

void ThrowCourt::PressFrame(Vector2 at) {
    pointer.Press(at);
    Frames();
}

void ThrowCourt::ReleaseFrame(Vector2 at) {
    pointer.Release(at);
    Frames();
}

// The move gets a frame of its own before the release, so the thrower sees the pointer held at
// `to` and the release adds no further movement.
void ThrowCourt::Slide(Vector2 from, Vector2 to) {
    pointer.Press(from);
    Frames();
    pointer.MoveTo(to);
    Frames();
    pointer.Release(to);
    Frames();
}

}  // namespace swish::testing
