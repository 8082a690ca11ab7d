// The final hoop's reveal: veiled until either side finishes its course, then
// its colours, an opaque net, no question mark and a burst, exactly once.
#include <gtest/gtest.h>

#include "bot/throw_bot.h"
#include "hoop/net_creator.h"
#include "hoop_fixture.h"
#include "judging/hoop_material_changer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "scenes/net_prefab.h"
#include "throwing/throw.h"

namespace swish::test {
namespace {

// Builds a final hoop with its stand, rim, question mark and particle burst, and checks when
// HoopMaterialChanger unveils it. The changer watches the scores of a Throw and a ThrowBot, and
// the reveal is due once either score reaches its course length, three places here. Tests set
// those scores directly and step a frame for the changer to react. The net is not made by Build
// itself but by a NetCreator once frames run, so its renderer has to be looked up afterwards. The
// check flag stays true while the reveal is pending and turns false when it has happened.
class FinalReveal : public HoopScene {
protected:
    // The throwers sit on inactive objects: the reveal only reads their scores
    // and course lengths, and a bot's object may well be inactive in a level.
    void Build(bool withNets) {
        GameObject* playerSide = GameObject::Create("BallControllerForPlayer");
        playerSide->SetActive(false);
        player = playerSide->AddComponent<Throw>();
        GameObject* botSide = GameObject::Create("OpponentController");
        botSide->SetActive(false);
        bot = botSide->AddComponent<ThrowBot>();
        for (int i = 0; i < 3; ++i) player->HoopTransforms.push_back(GameObject::Create("place")->transform());
        for (int i = 0; i < 3; ++i) bot->HoopTransforms.push_back(GameObject::Create("bot place")->transform());

        hoop = Hoop(FinalHoopStyle(), {0, 0, 12});
        Transform* stand = hoop->transform()->Find("Cylinders");
        standRenderer = stand->gameObject()->GetComponent<MeshRenderer>();
        rimRenderer = hoop->transform()->Find("HoopPivot")->Find("Model")->gameObject()->GetComponent<MeshRenderer>();
        question = GameObject::Create("QuestionMark", hoop->transform());
        burst = GameObject::Create("Reveal", hoop->transform())->AddComponent<ParticleSystem>();
        // With automatic play off, any playing seen later was started by the reveal, which is what
        // gives the "not playing yet" check its meaning.
        burst->playOnAwake = false;
        burst->loop = false;

        changer = stand->gameObject()->AddComponent<HoopMaterialChanger>();
        changer->throwScript = player;
        changer->throwBotSctipt = bot;
        changer->QuestionMark = question;
        changer->particle = burst;
        changer->ColorMaterials = {Material::Create(Color::FromHex(0xFF3355)), Material::Create(Color::FromHex(0xFFD400))};
        // The two net materials are separate objects, so the tests can tell veiled from opaque by
        // comparing pointers, without reading the alpha.
        changer->NetTransparent = MakeNetMaterial(0.3f);
        changer->NetOpaque = MakeNetMaterial(1.0f);

        if (withNets) {
            auto* creator = GameObject::Create("Nets")->AddComponent<NetCreator>();
            creator->net = BuildNetTemplate();
        }
    }
    SkinnedMeshRenderer* NetSkin() const {
        Transform* net = hoop->transform()->Find("HoopPivot")->Find("Net_WithAnim(Clone)");
        // Null means that no net has been hung on this hoop, either because no frame has run yet
        // or because the scene has no NetCreator.
        return net ? net->Find("Cylinder")->gameObject()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    }
    bool Revealed() const {
        // The lists hold shared pointers, so this compares the identity and order of the
        // materials, not their colours. Stand and rim must both match, and a change to either one
        // makes the result false.
        return standRenderer->sharedMaterials() == changer->ColorMaterials &&
               rimRenderer->sharedMaterials() == changer->ColorMaterials;
    }

    Throw* player = nullptr;
    ThrowBot* bot = nullptr;
    GameObject* hoop = nullptr;
    GameObject* question = nullptr;
    ParticleSystem* burst = nullptr;
    MeshRenderer* standRenderer = nullptr;
    MeshRenderer* rimRenderer = nullptr;
    HoopMaterialChanger* changer = nullptr;
};

TEST_F(FinalReveal, TheFirstFrameEitherSideFinishesRevealsTheHoopOnce) {
    struct Case {
        const char* name;
        bool playerFinishes;
    };
    for (const Case& c : {Case{"the player gets there first", true}, Case{"the bot gets there first", false}}) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not once per case, so it is repeated here
        // before Build points every field at newly created objects.
        HoopScene::SetUp();
        Build(true);
        Frames(1);
        // At the first frame the net is there, caught and veiled.
        ASSERT_NE(NetSkin(), nullptr);
        EXPECT_TRUE(changer->catchNet);
        EXPECT_EQ(NetSkin()->sharedMaterial(), changer->NetTransparent);

        // Baskets short of the course's end change nothing.
        player->score = 2;
        // Two of three places is the highest score that must not trigger the reveal, and both
        // sides hold it at once, so adding the scores together would be caught too.
        bot->score = 2;
        Frames(10);
        EXPECT_TRUE(changer->check);
        EXPECT_FALSE(Revealed());
        EXPECT_NE(GameObject::Find("QuestionMark"), nullptr);
        EXPECT_FALSE(burst->isPlaying());

        (c.playerFinishes ? player->score : bot->score) = 3;
        // One frame has to be enough: the reveal is expected on the first update after the score
        // reaches 3.
        Frames(1);
        EXPECT_FALSE(changer->check);
        EXPECT_TRUE(Revealed());
        EXPECT_EQ(NetSkin()->sharedMaterial(), changer->NetOpaque);
        // Looking the mark up by name only demands that it can no longer be found, whether it was
        // switched off or destroyed.
        EXPECT_EQ(GameObject::Find("QuestionMark"), nullptr);
        EXPECT_TRUE(burst->isEmitting());

        // Once only: later frames neither redo it nor replay the burst.
        burst->Stop(true);
        // Giving the stand a foreign material makes a second reveal visible, since it would bring
        // the colour materials back. The other side then finishes too, which is the likeliest
        // thing to set it off again.
        standRenderer->SetSharedMaterials({Material::Create()});
        (c.playerFinishes ? bot->score : player->score) = 3;
        Frames(10);
        EXPECT_FALSE(burst->isPlaying());
        EXPECT_FALSE(Revealed());
    }
}

TEST_F(FinalReveal, WithoutANetTheRevealStillHappensAndWritesNoNet) {
    Build(false);
    // Several frames pass so that the changer has had more than one chance to look for a net
    // before the score changes.
    Frames(3);
    EXPECT_FALSE(changer->catchNet);
    // The bot's score is left alone, so the player's finish by itself has to trigger the reveal,
    // and the absent net must not hold it back.
    player->score = 3;
    Frames(1);
    EXPECT_FALSE(changer->check);
    EXPECT_TRUE(Revealed());
    EXPECT_EQ(changer->net, nullptr);
    EXPECT_EQ(GameObject::Find("QuestionMark"), nullptr);
}

}  // namespace
}  // namespace swish::test
