/*
 * Builds the audio on a fresh scene object and reads back what the engine's recorder logged. The
 * first test goes through the plain play methods by table; the second follows the alarm through
 * start, stop and restart. The recorder is shared between calls, so it is cleared before the part
 * to be measured.
 */
#include "puzzle/effect/PuzzleAudio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/testing/EngineFixture.h"

namespace {

class PuzzleAudioTest : public engine::testing::EngineFixture {
protected:
    PuzzleAudio& Audio() {
        engine::GameObject& scene = GetEngine().CreateObject("Scene");
        return PuzzleAudio::Build(scene);
    }
    // The clips started since the recorder was last cleared, in order.
    static std::vector<std::string> Started() {
        std::vector<std::string> clips;
        for (const auto& event : engine::AudioRecorder::Events()) {
            // An ignored play request does not count as a started clip.
            if (event.kind == engine::AudioEventKind::Play && !event.ignored) clips.push_back(event.clip);
        }
        return clips;
    }
};

TEST_F(PuzzleAudioTest, EachOccasionPlaysItsOwnSound) {
    PuzzleAudio& audio = Audio();
    struct Case {
        std::function<void(PuzzleAudio&)> play;
        const char* clip;
    };
    // The alarm is left out because PlayTimeAlarm takes a bool and does not fit this signature.
    const Case cases[] = {
        {&PuzzleAudio::PlayMissTap, "se_puzzle_miss_tap"},
        {&PuzzleAudio::PlayPenalty, "se_puzzle_time_penalty"},
        {&PuzzleAudio::PlayFoundItem, "se_puzzle_found_item"},
        {&PuzzleAudio::PlayFoundItemSubject, "se_puzzle_found_item_subject"},
        {&PuzzleAudio::PlayFoundTreasure, "se_puzzle_found_treasure"},
        {&PuzzleAudio::PlayUseHint, "se_puzzle_use_hint"},
        {&PuzzleAudio::PlayHintItem, "se_puzzle_hint_item"},
        {&PuzzleAudio::PlayExtendTime, "se_puzzle_extend_time"},
        {&PuzzleAudio::PlayTimeUp, "se_puzzle_time_up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Without this the second case would list two clips and fail.
        engine::AudioRecorder::Clear();
        c.play(audio);
        EXPECT_EQ(Started(), std::vector<std::string>{c.clip});
    }
}

TEST_F(PuzzleAudioTest, TheAlarmStartsOnceLoopingAndStopsOnce) {
    PuzzleAudio& audio = Audio();
    engine::AudioSource& alarm = *audio.GetParts().timeAlarm;
    engine::AudioRecorder::Clear();
    audio.PlayTimeAlarm(true);
    EXPECT_EQ(Started(), std::vector<std::string>{"se_puzzle_time_alarm"});
    RunFrames(180);
    // It goes on past its one-second clip until it is stopped.
    EXPECT_TRUE(alarm.IsPlaying());
    audio.PlayTimeAlarm(false);
    EXPECT_FALSE(alarm.IsPlaying());
    // Calling back() on an empty list is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(engine::AudioRecorder::Events().empty());
    EXPECT_EQ(engine::AudioRecorder::Events().back().kind, engine::AudioEventKind::Stop);
    // Further frames show that nothing starts the alarm again by itself.
    RunFrames(10);
    EXPECT_FALSE(alarm.IsPlaying());
    // On again at resume, from the start.
    audio.PlayTimeAlarm(true);
    EXPECT_TRUE(alarm.IsPlaying());
    EXPECT_EQ(alarm.Time(), 0);
}

}  // namespace
