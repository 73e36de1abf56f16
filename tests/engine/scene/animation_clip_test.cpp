#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"

using namespace engine;

namespace {

TEST(ClipTrack, KeysInterpolateWithTheSegmentEaseAndHoldAtTheEnds) {
    ClipTrack t;
    t.Key(1, 10).Key(0, 0, Ease::InQuad).Key(0.5f, 4);  // added out of order on purpose
    EXPECT_FLOAT_EQ(t.Evaluate(-1), 0);
    // Time 0.25 is half of the segment from 0 to 0.5. InQuad turns 0.5 into 0.25, and the rise
    // from 0 to 4 gives 1. The ease belongs to the key that starts the segment.
    EXPECT_FLOAT_EQ(t.Evaluate(0.25f), 4 * 0.25f);  // InQuad at half way
    EXPECT_FLOAT_EQ(t.Evaluate(0.5f), 4);
    EXPECT_FLOAT_EQ(t.Evaluate(0.75f), 7);
    EXPECT_FLOAT_EQ(t.Evaluate(2), 10);
    EXPECT_FLOAT_EQ(ClipTrack{}.Evaluate(0.5f), 0);
}

// A praise label that pops in on a child object: clip tracks find the child by path and the completion
// notice and durations keep working as for named animations without clips.
TEST(SkeletonClip, PosesChildrenByPathAndStillCompletes) {
    Engine engine;
    GameObject* root = GameObject::Create("praise");
    GameObject* body = GameObject::Create("body", root->transform());
    GameObject* label = GameObject::Create("label", body->transform());
    auto* sr = label->AddComponent<SpriteRenderer>();
    auto* anim = root->AddComponent<SkeletonAnimation>();

    AnimationClip pop;
    pop.duration = 0.5f;
    // Key times are fractions of the clip's duration, not seconds: with a duration of 0.5, the key
    // at 0.5 is reached after 0.25 s.
    pop.Track("body/label", ClipChannel::Scale).Key(0, 0).Key(0.5f, 1.2f).Key(1, 1);
    pop.Track("body/label", ClipChannel::PositionY).Key(0, -1, Ease::OutQuad).Key(1, 0);
    pop.Track("body/label", ClipChannel::Rotation).Key(0, 0).Key(1, 30);
    pop.Track("body/label", ClipChannel::Alpha).Key(0, 0).Key(0.25f, 1);
    // No child has this path. The track must be ignored without stopping the others.
    pop.Track("body/missing", ClipChannel::Scale).Key(0, 5);
    anim->AddClip("pop", pop);
    EXPECT_FLOAT_EQ(anim->DurationOf("pop"), 0.5f);

    std::vector<std::string> done;
    anim->complete.Add([&](const std::string& n) { done.push_back(n); });
    anim->SetAnimation(0, "pop", false);
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(sr->color.a, 0);

    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(label->transform()->localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(sr->color.a, 1);
    // OutQuad at half way gives 0.75, so y is about -0.25. A linear track would be exactly at -0.5
    // and fail.
    EXPECT_GT(label->transform()->localPosition().y, -0.5f);
    EXPECT_TRUE(done.empty());

    // The total of 0.55 s overshoots the 0.5 s duration, and the values must still be exactly
    // those of the last keys.
    engine.Step(0.3f);
    EXPECT_EQ(done, (std::vector<std::string>{"pop"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(label->transform()->localRotationZ(), 30);
}

// A pooled effect sets the same animation each time it is used: the name reads back while it plays and
// not after it ends or is cleared, and a clip registered again under the name is the one played next.
TEST(SkeletonClip, SettingTheSameNameAgainPlaysTheClipRegisteredUnderIt) {
    Engine engine;
    GameObject* root = GameObject::Create("puff");
    auto* anim = root->AddComponent<SkeletonAnimation>();
    auto clipTo = [](float scale) {
        AnimationClip c;
        c.duration = 0.5f;
        c.Track("", ClipChannel::Scale).Key(0, scale).Key(1, scale);
        return c;
    };
    anim->AddClip("animation", clipTo(2));
    EXPECT_EQ(anim->current(), "");
    anim->SetAnimation(0, "animation", false);
    EXPECT_EQ(anim->current(), "animation");
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2);
    engine.Step(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->current(), "");

    anim->AddClip("animation", clipTo(3));
    anim->SetAnimation(0, "animation", true);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 3);
    EXPECT_TRUE(anim->looping());
    anim->ClearTrack(0);
    EXPECT_EQ(anim->current(), "");
    anim->clips.erase("animation");  // the map changed behind the component's back
    anim->SetAnimation(0, "animation", false);
    EXPECT_EQ(anim->current(), "animation");
    EXPECT_EQ(anim->ClipOf("animation"), nullptr);
    engine.Step(0.6f);  // the duration registered for the name still holds
    EXPECT_FALSE(anim->isPlaying());
}

// An animation set part-way in poses once, where setting it and then advancing poses twice: both must leave
// the same pose and go on to end at the same frame, for a start inside, at, past and before the clip.
TEST(SkeletonClip, StartingPartWayInMatchesSettingThenAdvancing) {
    AnimationClip burst;
    burst.duration = 0.5f;
    burst.Track("", ClipChannel::Scale).Key(0, 0.5f, Ease::OutCubic).Key(1, 1.7f);
    burst.Track("", ClipChannel::Alpha).Key(0, 0.95f).Key(1, 0);
    for (const float start : {0.01f, 0.2f, 0.5f, 0.8f, 0.0f, -0.1f}) {
        Engine engine;
        SkeletonAnimation* anims[2];
        SpriteRenderer* sprites[2];
        std::vector<std::string> done[2];
        for (int i = 0; i < 2; ++i) {
            GameObject* obj = GameObject::Create("burst");
            sprites[i] = obj->AddComponent<SpriteRenderer>();
            anims[i] = obj->AddComponent<SkeletonAnimation>();
            anims[i]->AddClip("combo", burst);
            anims[i]->complete.Add([&done, i](const std::string& n) { done[i].push_back(n); });
        }
        anims[0]->SetAnimation(0, "combo", false);
        anims[0]->Advance(start);
        anims[1]->SetAnimation(0, "combo", false, start);
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE(::testing::Message() << "start " << start << ", frame " << frame);
            EXPECT_EQ(anims[0]->transform()->localScale(), anims[1]->transform()->localScale());
            EXPECT_EQ(sprites[0]->color.a, sprites[1]->color.a);
            EXPECT_EQ(anims[0]->normalizedTime(), anims[1]->normalizedTime());
            EXPECT_EQ(done[0], done[1]);
            engine.Step(1.0f / 60);
        }
        EXPECT_EQ(done[1], (std::vector<std::string>{"combo"}));
    }
}

}  // namespace
