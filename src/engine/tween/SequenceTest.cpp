/*
 * Checks sequences by running whole frames and comparing the recorded completions and values with
 * the timeline. The expected counts rest on a frame of 1/60 s, so 0.25 s is 15 frames. Tweens are
 * handed over right after they are made, since a frame run in between would make Append refuse
 * them.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using SequenceTest = testing::EngineFixture;

TEST_F(SequenceTest, ThreeTweensPlayOneAfterAnotherAndEndWhereTheyShould) {
    // A squash: three scale tweens of 0.1 s, each carrying on from where the last one left the scale.
    const float base = 2.0f;
    Vector3 scale(base, base, base);
    std::vector<std::string> events;
    auto get = [&scale] { return scale; };
    auto set = [&scale](Vector3 v) { scale = v; };
    Sequence squash = Sequence::Create();
    squash
        .Append(Tween::To<Vector3>(get, set, Vector3(base * 1.1f, base * 0.8f, 1), 0.1f).OnComplete([&] {
            events.push_back("first");
        }))
        .Append(Tween::To<Vector3>(get, set, Vector3(base * 0.9f, base * 1.05f, 1), 0.1f).OnComplete([&] {
            events.push_back("second");
        }))
        .Append(Tween::To<Vector3>(get, set, Vector3(base, base, base), 0.1f).OnComplete([&] {
            events.push_back("third");
        }));
    squash.OnComplete([&] { events.push_back("sequence"); });

    // Six frames make 0.1 s, the first tween's length. The second may begin in this same frame,
    // but it is then at the very start of its curve, so the scale still shows the first one's end.
    RunFrames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_EQ(scale, Vector3(base * 1.1f, base * 0.8f, 1));
    // Nine frames in, the second tween is halfway: OutQuad(0.5) is 0.75, so x is 2.2 * 0.25 + 1.8
    // * 0.75 = 1.9, between the two bounds.
    RunFrames(3);
    // The second started from the first one's end value.
    EXPECT_GT(scale.x, base * 0.9f);
    EXPECT_LT(scale.x, base * 1.1f);
    RunFrames(9);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third", "sequence"}));
    EXPECT_EQ(scale, Vector3(base, base, base));
    EXPECT_FALSE(squash.IsActive());
}

TEST_F(SequenceTest, JoinIntervalAndCallbackSitOnTheTimeline) {
    float a = 0;
    float b = 0;
    std::vector<std::pair<std::string, int64_t>> events;
    auto at = [&events](std::string name) {
        return [&events, name] { events.emplace_back(name, Engine::Instance().GetTime().FrameCount()); };
    };
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::FromTo(0.0f, 1.0f, 0.5f, [&a](float v) { a = v; }).OnComplete(at("a")))
        .Join(Tween::FromTo(0.0f, 1.0f, 0.25f, [&b](float v) { b = v; }).OnComplete(at("b")))
        .AppendInterval(0.25f)
        .AppendCallback(at("callback"))
        .OnComplete(at("sequence"));
    RunFrames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // Join starts b at 0 beside a, so b ends at 0.25 s and a at 0.5 s. The gap moves the end to
    // 0.75 s, frame 45, where the callback runs as a member before the sequence itself finishes.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int64_t>>{
                          {"b", 15}, {"a", 30}, {"callback", 45}, {"sequence", 45}}));
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsMembersWithoutCompletions) {
    float value = 0;
    int completions = 0;
    Tween member =
        Tween::FromTo(0.0f, 1.0f, 0.5f, [&value](float v) { value = v; }).OnComplete([&] { ++completions; });
    Sequence sequence = Sequence::Create();
    sequence.Append(member).AppendCallback([&] { ++completions; }).OnComplete([&] { ++completions; });
    RunFrames(10);
    sequence.Kill();
    float stoppedAt = value;
    RunFrames(40);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(member.IsActive());

    // Completing it instead runs every member to its end, in order.
    std::vector<int> order;
    Sequence completed = Sequence::Create();
    completed
        .Append(Tween::FromTo(0.0f, 1.0f, 0.5f, [&value](float v) { value = v; }).OnComplete([&] {
            order.push_back(1);
        }))
        .AppendCallback([&] { order.push_back(2); })
        .OnComplete([&] { order.push_back(3); });
    RunFrames(5);
    // Evaluates the sequence at its end, 0.5 s, in one step: the member jumps to 1, the callback
    // at that same time runs, and the sequence's own completion follows.
    completed.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SequenceTest, RefusesMembersItCannotPlay) {
    Sequence sequence = Sequence::Create();
    Tween endless = Tween::FromTo(0.0f, 1.0f, 1.0f, [](float) {}).SetLoops(-1);
    // Adopt throws before it changes anything, so the sequence can still take the next tween.
    EXPECT_THROW(sequence.Append(endless), std::invalid_argument);
    Tween member = Tween::FromTo(0.0f, 1.0f, 1.0f, [](float) {});
    sequence.Append(member);
    EXPECT_THROW(Sequence::Create().Append(member), std::logic_error);
    Tween moving = Tween::FromTo(0.0f, 1.0f, 1.0f, [](float) {});
    // One frame marks both moving and sequence as advanced, which the next two checks need.
    RunFrames(1);
    EXPECT_THROW(Sequence::Create().Append(moving), std::logic_error);
    EXPECT_THROW(sequence.Append(Tween::FromTo(0.0f, 1.0f, 1.0f, [](float) {})), std::logic_error);
    EXPECT_THROW(sequence.SetLoops(2), std::logic_error);
}

}  // namespace
}  // namespace engine
