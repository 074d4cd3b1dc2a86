/*
 * Drives a counter frame by frame on a real label and audio source and checks what the label shows
 * and when the sound plays. The fixture leaves the counter at 100, and Watch collects the texts of
 * a running count until it ends. The cases cover counting up and down, the full integer range, the
 * paths without animation, and replacing or stopping a count midway.
 */
#include "app/toolkit/CountUpText.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineFixture.h"

namespace {

class CountUpTextTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject& object = GetEngine().CreateObject("Rubies");
        text = &object.AddComponent<engine::Text>();
        sound = &object.AddComponent<engine::AudioSource>();
        // The clip loops, so a test that finds the sound silent after a count knows that the
        // counter stopped it.
        sound->SetClip(std::make_shared<engine::AudioClip>(engine::AudioClip{"se_countup", 10.0f}));
        sound->SetLoop(true);
        counter = &object.AddComponent<CountUpText>();
        counter->SetCountupSe(sound);
        counter->UpdateValue(100, false);
    }

    // The label after each frame until the count ends, one entry per change.
    std::vector<std::string> Watch(int maxFrames = 200) {
        // The text already shown is the first entry, and a frame that leaves the text as it was
        // adds none. maxFrames ends the loop if a count never finishes.
        std::vector<std::string> shown{text->GetText()};
        for (int i = 0; i < maxFrames && counter->IsCounting(); ++i) {
            RunFrames(1);
            if (text->GetText() != shown.back()) shown.push_back(text->GetText());
        }
        return shown;
    }

    engine::Text* text = nullptr;
    engine::AudioSource* sound = nullptr;
    CountUpText* counter = nullptr;
};

TEST_F(CountUpTextTest, CountingUpShowsTwentyTwoStepsThenTheTarget) {
    // Cleared so that the "100" below can come only from the count's first step.
    text->SetText("");
    counter->UpdateValue(1200, true);
    EXPECT_EQ(text->GetText(), "100");  // the first step shows the start value at once
    EXPECT_TRUE(sound->IsPlaying());
    std::vector<std::string> shown = Watch();
    ASSERT_EQ(shown.size(), 23u);  // 22 steps, then the target
    std::vector<std::string> expected;
    for (int k = 0; k < 22; ++k) {
        // Adds the interval up as the counter does instead of multiplying, so that both round
        // alike. 0.75 / 0.035 is about 21.4, so steps 0 to 21 fall inside the duration.
        float elapsed = 0;
        for (int i = 0; i < k; ++i) elapsed += CountUpText::Interval;
        expected.push_back(std::to_string(static_cast<int32_t>(100.0f + 1100.0f * elapsed / 0.75f)));
    }
    expected.push_back("1200");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(counter->CurrentValue(), 1200);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(CountUpTextTest, ACountAcrossTheWholeIntegerRangeStaysWithinIt) {
    counter->UpdateValue(std::numeric_limits<int32_t>::min(), false);
    const std::string lowest = text->GetText();
    // The span is 4294967295, more than an int32_t holds.
    counter->UpdateValue(std::numeric_limits<int32_t>::max(), true);
    const std::vector<std::string> shown = Watch();
    EXPECT_EQ(shown.front(), lowest);
    EXPECT_EQ(shown.size(), 23u);
    EXPECT_EQ(counter->CurrentValue(), std::numeric_limits<int32_t>::max());
    counter->UpdateValue(std::numeric_limits<int32_t>::max(), false);
    EXPECT_EQ(shown.back(), text->GetText());
}

TEST_F(CountUpTextTest, CountingDownIsSilent) {
    // The 22 steps lower the value by about 0.47 each, so neighbouring steps often show the same
    // number and Watch merges them.
    counter->UpdateValue(90, true);
    EXPECT_FALSE(sound->IsPlaying());
    std::vector<std::string> shown = Watch();
    EXPECT_EQ(shown.back(), "90");
    EXPECT_EQ(shown.size(), 11u);  // 100 .. 91, one each, then 90
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(CountUpTextTest, WithoutAnimationTheValueShowsAtOnce) {
    counter->UpdateValue(-1234, false);
    EXPECT_EQ(text->GetText(), "-1234");

    // A zero duration takes the direct path, which also keeps it out of the division in CountUp.
    counter->SetCountDuration(0);
    counter->UpdateValue(500, true);
    EXPECT_EQ(text->GetText(), "500");
    EXPECT_FALSE(counter->IsCounting());

    counter->SetCountDuration(0.75f);
    counter->GetGameObject().SetActive(false);
    counter->UpdateValue(700, true);
    EXPECT_EQ(text->GetText(), "700");
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(CountUpTextTest, ANewValueStartsFromTheValueShownAndStopCountingKeepsIt) {
    counter->UpdateValue(1200, true);
    RunFrames(20);
    int32_t midway = counter->CurrentValue();
    // These bounds make sure the count is still under way before it is replaced.
    ASSERT_GT(midway, 100);
    ASSERT_LT(midway, 1200);
    counter->UpdateValue(midway - 50, true);  // now counting down: the sound stops
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(text->GetText(), std::to_string(midway));
    RunFrames(6);
    int32_t shown = counter->CurrentValue();
    EXPECT_LT(shown, midway);
    counter->StopCounting();
    // A cancelled count must not write to the label in later frames.
    RunFrames(30);
    EXPECT_EQ(counter->CurrentValue(), shown);
    EXPECT_EQ(text->GetText(), std::to_string(shown));
    EXPECT_FALSE(counter->IsCounting());
}

}  // namespace
