// A ball's contact sounds against the real hoop prefab and the floor, and the
// hoop's bend when a ball strikes it.
#include <gtest/gtest.h>

#include <map>

#include "hoop/hoop_audio.h"
#include "hoop/hoop_bend.h"
#include "hoop_fixture.h"
#include "platform/render/animator.h"
#include "scenes/net_prefab.h"

namespace swish::test {
namespace {

class HoopSounds : public HoopScene {
protected:
    // A ball carrying HoopAudio with its seven sources, each with a clip of its own.
    HoopAudio* SoundingBall(Vector3 position, Vector3 velocity) {
        GameObject* ball = Ball(position, velocity);
        auto* audio = ball->AddComponent<HoopAudio>();
        for (auto [name, field] : {std::pair{"HoopPlane", &HoopAudio::HoopPlane}, {"HoopRim", &HoopAudio::HoopRim},
                                   {"Basket", &HoopAudio::Basket}, {"Bounce", &HoopAudio::Bounce},
                                   {"Win", &HoopAudio::Win}, {"Lose", &HoopAudio::Lose},
                                   {"Fireball", &HoopAudio::Fireball}}) {
            auto* source = ball->AddComponent<AudioSource>();
            source->clip = Clip(name, 2.0f);
            audio->*field = source;
            sources[name] = source;
        }
        return audio;
    }
    // The names of the sources that play now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (auto& [name, source] : sources)
            if (source->isPlaying()) out.push_back(name);
        return out;
    }
    std::map<std::string, AudioSource*> sources;
};

TEST_F(HoopSounds, EachContactPlaysTheSoundOfWhatWasHit) {
    using namespace HoopGeometry;
    // The hoop stands at the origin facing +z: the board's ring-side face is at
    // z = kBoardCentre.z + 0.05, the rim's front lip at z = kRimCentre.z + kRimRadius.
    const float boardFace = kBoardCentre.z + kBoardSize.z * 0.5f;
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 velocity;
        const char* expected;
    };
    for (const Case& c : {
             // Thrown flat at the board, high above the ring.
             Case{"board", {0.6f, kBoardCentre.y + 0.5f, boardFace + 1.0f}, {0, 0, -8}, "HoopPlane"},
             // Dropped onto the rim's front lip.
             Case{"rim", {0.0f, kRimCentre.y + 1.0f, kRimCentre.z + kRimRadius}, {0, 0, 0}, "HoopRim"},
             // Dropped onto the floor well away from the hoop.
             Case{"floor", {6.0f, 1.5f, 0.0f}, {0, 0, 0}, "Bounce"},
         }) {
        SCOPED_TRACE(c.name);
        sources.clear();
        HoopScene::SetUp();
        Floor();
        Hoop(PlayerHoopStyle());
        SoundingBall(c.start, c.velocity);
        std::vector<std::string> first;
        for (int frame = 0; frame < 60 && first.empty(); ++frame) {
            Frames(1);
            first = Playing();
        }
        EXPECT_EQ(first, std::vector<std::string>{c.expected});
    }
}

TEST_F(HoopSounds, ABallStrikingTheRimBendsTheHoopAndItSettlesBackAtRest) {
    using namespace HoopGeometry;
    GameObject* hoop = Hoop(PlayerHoopStyle(), {1, 0, 3});
    Transform* pivot = hoop->transform()->Find("HoopPivot");
    Transform* model = pivot->Find("Model");
    AddBendClip(*pivot->gameObject());
    model->gameObject()->AddComponent<HoopBend>();
    auto* animator = pivot->gameObject()->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const Vector3 restPosition = pivot->localPosition();
    const Quaternion restRotation = pivot->localRotation();

    Frames(5);
    EXPECT_FALSE(animator->IsPlaying("Bend"));  // nothing has hit it yet
    // Dropped just outside the front lip's crest: it glances off and falls away.
    Ball(hoop->transform()->TransformPoint({0, kRimCentre.y + 1.0f, kRimCentre.z + kRimRadius + 0.12f}));
    float largestTurn = 0;
    bool bent = false;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        bent = bent || animator->IsPlaying("Bend");
        largestTurn = std::max(largestTurn, Quaternion::Angle(restRotation, pivot->localRotation()));
    }
    EXPECT_TRUE(bent);
    EXPECT_GT(largestTurn, 1.0f);  // degrees: a visible nod
    EXPECT_LT(largestTurn, 6.0f);  // and not a collapse
    EXPECT_FALSE(animator->IsPlaying("Bend"));
    // Back exactly where it was: the course keeps placing the hoop by its root.
    EXPECT_NEAR(Quaternion::Angle(restRotation, pivot->localRotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(restPosition, pivot->localPosition()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace swish::test
