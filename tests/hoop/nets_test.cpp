// Nets: one on every active hoop at the first frame, hung under its pivot in
// the hoop's pose; a swing of about half a second per basket, not extended by
// a ball that follows during it.
#include <gtest/gtest.h>

#include "hoop/net_animator.h"
#include "hoop/net_creator.h"
#include "hoop_fixture.h"
#include "platform/render/animator.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "scenes/net_prefab.h"

namespace swish::test {
namespace {

class Nets : public HoopScene {
protected:
    NetCreator* Creator() {
        auto* creator = GameObject::Create("NetCreator")->AddComponent<NetCreator>();
        creator->net = BuildNetTemplate();
        return creator;
    }
    static std::vector<Transform*> NetsUnder(GameObject* hoop) {
        std::vector<Transform*> out;
        for (Transform* t : hoop->transform()->Subtree(true))
            if (t->gameObject()->GetComponent<NetAnimator>()) out.push_back(t);
        return out;
    }
};

TEST_F(Nets, EveryActiveHoopGetsOneNetUnderItsPivotInTheHoopsPose) {
    GameObject* player = Hoop(PlayerHoopStyle(), {1, 0, 8});
    GameObject* bot = Hoop(BotHoopStyle(), {-4, 0.5f, 10});
    bot->transform()->SetEulerAngles({0, 150, 0});
    bot->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    GameObject* final = Hoop(FinalHoopStyle(), {0, 0, 16});
    // A pivot with an offset of its own: the net still sits on the ring.
    final->transform()->Find("HoopPivot")->SetLocalPosition({0.3f, 0.2f, -0.1f});
    NetCreator* creator = Creator();
    Frames(1);

    for (GameObject* hoop : {player, bot, final}) {
        SCOPED_TRACE(hoop->name);
        const std::vector<Transform*> nets = NetsUnder(hoop);
        ASSERT_EQ(nets.size(), 1u);
        Transform* net = nets[0];
        EXPECT_EQ(net->gameObject()->name, "Net_WithAnim(Clone)");
        EXPECT_EQ(net->parent(), hoop->transform()->Find("HoopPivot"));
        ASSERT_NE(net->Find("Cylinder"), nullptr);
        EXPECT_NE(net->Find("Cylinder")->gameObject()->GetComponent<SkinnedMeshRenderer>(), nullptr);
        // Placed relative to the root, whatever the pivot's offset.
        const Vector3 want = hoop->transform()->TransformPoint(creator->localPos);
        EXPECT_NEAR(Vector3::Distance(net->position(), want), 0.0f, 1e-4f);
        const Quaternion wantTurn = hoop->transform()->rotation() * Quaternion::Euler(creator->localRot);
        EXPECT_LT(Quaternion::Angle(net->rotation(), wantTurn), 0.01f);
    }
    EXPECT_EQ(creator->player, player);
    EXPECT_EQ(creator->bot, bot);
    EXPECT_EQ(creator->final, final);

    // Afterwards the net moves with the pivot (a bend, a departure).
    Transform* pivot = player->transform()->Find("HoopPivot");
    pivot->SetLocalEulerAngles({5, 0, 0});
    Transform* net = NetsUnder(player)[0];
    EXPECT_NEAR(Vector3::Distance(net->position(), pivot->TransformPoint(net->localPosition())),
                0.0f, 1e-4f);
}

TEST_F(Nets, AnInactiveBotHoopGetsNoNetEvenWhenItWakesLater) {
    GameObject* player = Hoop(PlayerHoopStyle(), {1, 0, 8});
    GameObject* bot = Hoop(BotHoopStyle(), {-4, 0, 8});
    bot->SetActive(false);
    NetCreator* creator = Creator();
    Frames(1);
    bot->SetActive(true);
    Frames(10);
    EXPECT_EQ(NetsUnder(player).size(), 1u);
    EXPECT_TRUE(NetsUnder(bot).empty());
    EXPECT_EQ(creator->bot, nullptr);
    EXPECT_EQ(creator->final, nullptr);
}

TEST_F(Nets, ABallThroughTheRingSwingsTheNetForHalfASecondOnce) {
    struct Case {
        float gap;   // seconds between the two balls
        int swings;  // how many times "Basket" goes on
    };
    for (const Case& c : {Case{0.3f, 1}, Case{0.6f, 2}}) {
        SCOPED_TRACE(testing::Message() << c.gap << " s apart");
        HoopScene::SetUp();
        GameObject* hoop = Hoop(PlayerHoopStyle(), {0, 0, 8});
        Creator();
        Frames(1);
        Transform* net = NetsUnder(hoop)[0];
        auto* animator = net->gameObject()->GetComponent<Animator>();
        auto* skin = net->Find("Cylinder")->gameObject()->GetComponent<SkinnedMeshRenderer>();
        const float restBottom = skin->restMesh()->bounds().min.y;

        // Two balls dropped through the middle of the ring, `gap` seconds apart.
        const Vector3 above = RingCentre(hoop) + Vector3(0, 1.2f, 0);
        const int gapFrames = int(std::lround(c.gap / kFrame));
        int swings = 0, onFrames = 0, longestOn = 0, run = 0;
        bool was = false;
        float lowest = restBottom;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 0 || frame == gapFrames) Ball(above);
            Frames(1);
            const bool on = animator->GetBool("Basket");
            if (on && !was) ++swings;
            run = on ? run + 1 : 0;
            longestOn = std::max(longestOn, run);
            onFrames += on;
            was = on;
            if (skin->deformed().vertexCount() > 0) lowest = std::min(lowest, skin->deformed().bounds().min.y);
        }
        EXPECT_EQ(swings, c.swings);
        // "Basket" stays on for half a second: from the entry to the frame whose
        // time brings the swing past 0.5 s (30 frames; 29 frame ends see it on).
        EXPECT_GE(longestOn, 29);
        EXPECT_LE(longestOn, 31);
        EXPECT_EQ(onFrames, longestOn * c.swings);
        // The swing drags the net down and gives it back at rest.
        EXPECT_LT(lowest, restBottom - 0.1f);
        EXPECT_FALSE(animator->IsPlaying("Basket"));
        EXPECT_NEAR(skin->deformed().bounds().min.y, restBottom, 1e-4f);
    }
}

TEST_F(Nets, AnyColliderSwingsTheNetButOnlyIfItHasAnAnimator) {
    for (bool withAnimator : {true, false}) {
        SCOPED_TRACE(withAnimator ? "with an animator" : "without one");
        HoopScene::SetUp();
        GameObject* go = GameObject::Create("Net_WithAnim");
        auto* trigger = go->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        if (withAnimator) go->AddComponent<Animator>();
        auto* net = go->AddComponent<NetAnimator>();
        Ball({0, 2, 0});  // a plain ball, no judge: whatever enters counts
        bool swung = false;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            swung = swung || net->wait;
        }
        EXPECT_EQ(swung, withAnimator);
    }
}

}  // namespace
}  // namespace swish::test
