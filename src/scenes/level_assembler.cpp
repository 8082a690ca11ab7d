#include "scenes/level_assembler.h"

#include "bot/throw_bot.h"
#include "hoop/hoop_audio.h"
#include "hoop/hoop_automation.h"
#include "hoop/hoop_bend.h"
#include "hoop/hoop_color_panel.h"
#include "hoop/net_creator.h"
#include "judging/ball_automation.h"
#include "judging/ball_automation_bot.h"
#include "judging/feedback_automation.h"
#include "judging/hoop_material_changer.h"
#include "judging/number_automation.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/art/art_library.h"
#include "platform/math/quaternion.h"
#include "scenes/art/palette.h"
#include "scenes/ball_prefab.h"
#include "scenes/effects_prefab.h"
#include "scenes/hoop_geometry.h"
#include "scenes/hoop_prefab.h"
#include "scenes/hud_prefab.h"
#include "scenes/net_prefab.h"
#include "scenes/world_prefab.h"
#include "throwing/hoop_velocity.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

using namespace HoopGeometry;

void Place(Transform* t, const Placement& p) {
    t->SetPosition(p.position);
    t->SetEulerAngles(p.euler);
    t->SetLocalScale(Vector3::one() * p.scale);
}

// The hoop course as marker objects: where the hoop stands while the score is k.
std::vector<Ref<Transform>> BuildCourse(const std::vector<Placement>& course) {
    GameObject* folder = GameObject::Create("Course");
    std::vector<Ref<Transform>> places;
    for (size_t i = 0; i < course.size(); ++i) {
        GameObject* place = GameObject::Create("Place " + std::to_string(i + 1), folder->transform());
        Place(place->transform(), course[i]);
        places.push_back(place->transform());
    }
    return places;
}

AudioSource* Source(GameObject& owner, const char* name, AudioClipRef clip, float volume = 1.0f) {
    GameObject* go = GameObject::Create(name, owner.transform());
    auto* source = go->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    return source;
}

// Every contact and result sound of a ball, on children of the ball template.
HoopAudio* AddBallSounds(GameObject& ball) {
    const ArtLibrary& art = ArtLibrary::Get();
    auto* audio = ball.AddComponent<HoopAudio>();
    audio->HoopPlane = Source(ball, "Board Sound", art.boardThud, 0.8f);
    audio->HoopRim = Source(ball, "Rim Sound", art.rimClang, 0.7f);
    audio->Basket = Source(ball, "Basket Sound", art.swish);
    audio->Bounce = Source(ball, "Bounce Sound", art.floorBounce, 0.6f);
    audio->Win = Source(ball, "Win Sound", art.winJingle, 0.9f);
    audio->Lose = Source(ball, "Lose Sound", art.loseJingle, 0.9f);
    audio->Fireball = Source(ball, "Fireball Sound", art.fireball, 0.8f);
    return audio;
}

// The pop-up that floats up after a basket: a praise word and, from the third
// basket in a row, a combo badge beside it.
GameObject* BuildFeedbackTemplate() {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* popup = GameObject::CreateTemplate("Feedback");
    auto* word = popup->AddComponent<SpriteRenderer>();
    word->sprite = art.praise.front();
    // The pop-up floats about 1.3 units before the camera: a word of 450 pixels
    // stands 0.45 units wide there, half the screen.
    word->pixelsPerUnit = 1000.0f;
    auto* feedback = popup->AddComponent<FeedbackAutomation>();
    feedback->feedbackSprites = art.praise;
    feedback->numberSprites = art.comboBadges;

    GameObject* badge = GameObject::Create("Combo", popup->transform());
    badge->transform()->SetLocalPosition({0.3f, 0.1f, -0.01f});
    auto* number = badge->AddComponent<SpriteRenderer>();
    number->sprite = art.comboBadges.front();
    number->pixelsPerUnit = 700.0f;
    badge->AddComponent<NumberAutomation>();
    badge->SetActive(false);
    feedback->combo = badge;
    feedback->numberRenderer = number;
    return popup;
}

GameObject* BuildPlayerBall(GameObject* feedback, std::shared_ptr<Material> skin) {
    GameObject* ball = BuildBallTemplate(vocabulary::Ball, std::move(skin));
    AddFireTrail(*ball->transform()->Find(vocabulary::FireTrail)->gameObject());
    ball->AddComponent<BallAutomation>()->Feedback = feedback;
    AddBallSounds(*ball);
    return ball;
}

GameObject* BuildBotBall() {
    const ArtLibrary& art = ArtLibrary::Get();
    const int skin = int(art.ballSkins.size()) > 2 ? 2 : 0;  // the bot plays a ball of its own colours
    auto material = Material::Create(Color::white(), art.ballSkins[size_t(skin)]);
    GameObject* ball = BuildBallTemplate("Bot Ball", material);
    ball->AddComponent<BallAutomationBot>();
    AddBallSounds(*ball);
    return ball;
}

// The arrow that hovers over the hoop to aim at, under the player's hoop.
GameObject* BuildArrow(Transform* hoop) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* arrow = GameObject::Create("ArrowPointer", hoop);
    arrow->transform()->SetLocalPosition(kArrowLocal);
    auto material = Material::Create(palette::kYellow);
    material->emission = Color::FromHex(0x806010);
    GameObject* line = GameObject::Create(vocabulary::ArrowLine, arrow->transform());
    line->AddComponent<MeshRenderer>(art.arrow, material);
    return arrow;
}

// The behaviours every hoop carries: its bend, its flash, its departure.
void DressHoop(GameObject& hoop, bool withDeparture) {
    Transform* pivot = hoop.transform()->Find(vocabulary::HoopPivot);
    AddBendClip(*pivot->gameObject());
    pivot->Find(vocabulary::HoopModel)->gameObject()->AddComponent<HoopBend>();
    auto* panel = hoop.transform()->Find(vocabulary::HoopColorPanel)->gameObject()->AddComponent<HoopColorPanel>();
    panel->colors = {Color::FromHex(0xFFE14D), Color::FromHex(0x45F0FF), Color::FromHex(0xFFFFFF)};
    if (withDeparture) hoop.AddComponent<HoopAutomation>();
}

// The final hoop hides behind a question mark until a side finishes its course.
void DressFinalHoop(GameObject& hoop, Throw& thrower, ThrowBot& bot) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* sign = GameObject::Create("QuestionMark", hoop.transform());
    sign->transform()->SetLocalPosition({kBoardCentre.x, kBoardCentre.y, kBoardCentre.z + 0.3f});
    sign->transform()->SetLocalEulerAngles({0, 180, 0});
    auto signMaterial = Material::CreateUnlit(Color::white(), art.questionMark);
    signMaterial->transparent = true;
    sign->AddComponent<MeshRenderer>(art.questionCard, signMaterial);

    GameObject* stand = hoop.transform()->Find(vocabulary::HoopPole)->gameObject();
    auto* changer = stand->AddComponent<HoopMaterialChanger>();
    changer->throwScript = &thrower;
    changer->throwBotSctipt = &bot;
    changer->QuestionMark = sign;
    changer->particle = BuildRevealSparkle(hoop.transform(), kRimCentre);
    // Revealed: gold stand and rim.
    auto gold = Material::Create(Color::FromHex(0xFFC83D));
    gold->emission = Color::FromHex(0x3A2A00);
    changer->ColorMaterials = {gold};
    changer->NetTransparent = MakeNetMaterial(0.35f);
    changer->NetOpaque = MakeNetMaterial(1.0f);
}

// Aim points of the bot, as children of a hoop so that they travel with it.
GameObject* BuildAimFolder(const char* name, Transform* hoop, const std::vector<AimPoint>& points) {
    GameObject* folder = GameObject::Create(name, hoop);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* p = GameObject::Create("Aim " + std::to_string(i + 1), folder->transform());
        p->transform()->SetLocalPosition(points[i].offset);
        // The point faces its forward direction (in the hoop's local space).
        p->transform()->SetLocalRotation(Quaternion::LookRotation(points[i].forward.normalized(),
                                                                  std::abs(points[i].forward.normalized().y) > 0.99f
                                                                      ? Vector3::forward()
                                                                      : Vector3::up()));
    }
    return folder;
}

// What the camera keeps whole on every screen: the waiting balls with the
// slide hint's hand beside them, and every hoop the match shows (the course,
// the bot's mirrored course, the final hoop), board and ring.
std::vector<FramedPoint> PointsToFrame(const LevelData& level) {
    constexpr float kBallAndHand = 2.2f * kBallRadius;  // the hint's hand reaches past the ball
    std::vector<FramedPoint> points;
    Vector3 player = level.throwPoint;
    if (!level.bot) player.x = 0.0f;  // alone on the court, the player throws from the middle
    points.push_back({player, kBallAndHand * level.BallScale});
    if (level.bot) points.push_back({level.bot->throwPoint, kBallAndHand});
    auto hoop = [&](const Placement& p, bool mirrored) {
        const Vector3 at = mirrored ? Vector3{-p.position.x, p.position.y, p.position.z} : p.position;
        const Vector3 euler = mirrored ? Vector3{p.euler.x, -p.euler.y, p.euler.z} : p.euler;
        const Quaternion turn = Quaternion::Euler(euler.x, euler.y, euler.z);
        const float top = kBoardCentre.y + kBoardSize.y * 0.5f, side = kBoardSize.x * 0.5f;
        for (const Vector3& corner : {Vector3{-side, top, kBoardCentre.z}, Vector3{side, top, kBoardCentre.z},
                                      Vector3{-kRimRadius, kRimCentre.y - kNetDepth, kRimCentre.z + kRimRadius},
                                      Vector3{kRimRadius, kRimCentre.y - kNetDepth, kRimCentre.z + kRimRadius}})
            points.push_back({at + turn * (corner * p.scale), 0.0f});
    };
    for (const Placement& p : level.course) {
        hoop(p, false);
        if (level.bot) hoop(p, true);
    }
    if (level.ApplyFinalHoop) hoop(level.finalHoop, false);
    return points;
}

}  // namespace

void AssembleLevel(const LevelData& level, const std::vector<User>& league, Scene&, bool developer) {
    const ArtLibrary& art = ArtLibrary::Get();
    BuildCamera(level.camera, PointsToFrame(level));
    BuildLight();
    BuildFloor();
    BuildDeathArea();

    // Hoops.
    GameObject* playerHoop = BuildHoop(PlayerHoopStyle());
    Place(playerHoop->transform(), level.course.front());
    DressHoop(*playerHoop, true);
    GameObject* finalHoop = BuildHoop(FinalHoopStyle());
    Place(finalHoop->transform(), level.finalHoop);
    DressHoop(*finalHoop, false);
    finalHoop->SetActive(level.ApplyFinalHoop);
    GameObject* botHoop = BuildHoop(BotHoopStyle());
    DressHoop(*botHoop, true);

    // The player's side.
    GameObject* controller = GameObject::Create(vocabulary::BallController);
    controller->transform()->SetPosition(level.throwPoint);
    auto* thrower = controller->AddComponent<Throw>();
    thrower->ApplyFinalHoop = level.ApplyFinalHoop;
    thrower->ControlMethod = level.ControlMethod;
    thrower->HorizontalHelperLength = level.HorizontalHelperLength;
    thrower->TargetHorizontalFocus = level.TargetHorizontalFocus;
    thrower->feedbackSize = level.feedbackSize;
    thrower->BallScale = level.BallScale;
    thrower->isClickBotHoopWhenFinal = level.isClickBotHoopWhenFinal;
    thrower->timeToRebuild = level.timeToRebuild;
    thrower->Ball = BuildPlayerBall(BuildFeedbackTemplate(), MakeBallMaterial());
    thrower->Hoop = playerHoop;
    thrower->OpponentHoop = botHoop;
    thrower->FinalHoop = finalHoop;
    thrower->ArrowPointer = BuildArrow(playerHoop->transform());
    auto arrowFinal = Material::Create(Color::FromHex(0xFF4FA3));
    arrowFinal->emission = Color::FromHex(0x601030);
    thrower->ArrowFinalMaterial = arrowFinal;
    thrower->HoopTransforms = BuildCourse(level.course);
    playerHoop->AddComponent<HoopVelocity>();
    // Effects sit where they are seen: confetti over the court, bursts in the rings.
    thrower->Confetti = BuildConfetti(nullptr, {0, 1.0f, 9.0f});
    thrower->Fuse = BuildFuseSpark(playerHoop->transform(), {0, 0.3f, 0});
    thrower->BasketEffect = BuildBasketBurst(playerHoop->transform(), kRimCentre, false);
    thrower->BasketEffectFinal = BuildBasketBurst(finalHoop->transform(), kRimCentre, true);
    thrower->Voice = Source(*controller, "Voice", nullptr);
    thrower->Voices = art.cheers;

    // The bot's side: present in every level, active only where the level has a bot.
    GameObject* botController = GameObject::Create("OpponentController");
    auto* bot = botController->AddComponent<ThrowBot>();
    bot->OpponentController = controller;
    bot->Ball = BuildBotBall();
    bot->Hoop = botHoop;
    bot->OpponentHoop = playerHoop;
    bot->FinalHoop = finalHoop;
    bot->Fuse = BuildFuseSpark(botHoop->transform(), {0, 0.3f, 0});
    bot->BasketEffect = BuildBasketBurst(botHoop->transform(), kRimCentre, false);
    bot->BasketEffectFinal = thrower->BasketEffectFinal;
    if (level.bot) {
        botController->transform()->SetPosition(level.bot->throwPoint);
        bot->timeToRebuild = level.bot->timeToRebuild;
        bot->RandomThrowPointsFolder_BotHoop = BuildAimFolder("Bot Aim Points", botHoop->transform(), level.bot->hoopAimPoints);
        bot->RandomThrowPointsFolder_FinalHoop =
            BuildAimFolder("Final Aim Points", finalHoop->transform(), level.bot->finalAimPoints);
        botHoop->AddComponent<HoopVelocity>();
    } else {
        botController->SetActive(false);
        botHoop->SetActive(false);
        // A bot that never plays still has a course as long as the player's, so
        // the final hoop stays veiled until the player has earned it.
        bot->HoopTransforms = thrower->HoopTransforms;
    }
    thrower->OpponentController = botController;
    DressFinalHoop(*finalHoop, *thrower, *bot);

    // Nets on every hoop, hung at the level's first frame.
    GameObject* nets = GameObject::Create("Nets");
    nets->AddComponent<NetCreator>()->net = BuildNetTemplate();

    BuildLevelHud(level, league, *thrower, *bot, developer);
}

}  // namespace swish
