/*
 * Drives sources by calls and whole frames, then checks their state and the recorder's log. The
 * log is compared as text lines, so one expected list covers the order, loudness, routing and
 * frame of the calls. Frames last 1/60 s here, which is how the frame counts turn into clip times.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mixer = std::make_shared<AudioMixer>(
            "Game", std::vector<std::string>{"BGM", "SE"},
            std::vector<std::pair<std::string, float>>{{"bgm_volume", 0}, {"se_volume", 0}});
        bgm = mixer->FindMatchingGroups("BGM").front();
        se = mixer->FindMatchingGroups("SE").front();
        // The lengths are whole numbers of frames: 120 for the title, 15 for the tap and 30 for
        // the hide sound.
        title = AudioClips::Register("bgm_title", 2.0f);
        tap = AudioClips::Register("se_tap", 0.25f);
        hide = AudioClips::Register("se_hide", 0.5f);
    }

    // The source belongs to the object created here, so the reference holds only as long as that
    // object does.
    AudioSource& MakeSource(std::shared_ptr<const AudioMixerGroup> group, bool loop) {
        AudioSource& source = GetEngine().CreateObject("Audio").AddComponent<AudioSource>();
        source.SetOutputAudioMixerGroup(std::move(group));
        source.SetLoop(loop);
        return source;
    }

    // "kind source-clip@group volume frame" for each recorded call.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const AudioEvent& e : AudioRecorder::Events()) {
            std::string line = ToString(e.kind);
            if (e.kind == AudioEventKind::SetFloat || e.kind == AudioEventKind::ClearFloat) {
                // The cast cuts off decimals, so tests that compare these lines use whole
                // parameter values.
                line += " " + e.mixer + "." + e.parameter + "=" + std::to_string(static_cast<int>(e.value)) +
                        (e.exposed ? "" : " unknown");
            } else {
                // Loudness is written as a whole percentage: a recorded volume of 0.5 becomes
                // "50".
                line += " " + e.clip + "@" + e.group + " " +
                        std::to_string(static_cast<int>(e.volume * 100)) + (e.ignored ? " ignored" : "");
            }
            lines.push_back(line + " f" + std::to_string(e.frame));
        }
        return lines;
    }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<const AudioMixerGroup> bgm;
    std::shared_ptr<const AudioMixerGroup> se;
    std::shared_ptr<const AudioClip> title;
    std::shared_ptr<const AudioClip> tap;
    std::shared_ptr<const AudioClip> hide;
};

TEST_F(AudioSourceTest, RecordsPlaysStopsOneShotsAndParameterSetsInOrder) {
    AudioSource& music = MakeSource(bgm, true);
    AudioSource& effects = MakeSource(se, false);
    // Moves off frame 0, so the first calls carry f1. The later runs of two frames and one give f3
    // and f4.
    RunFrames(1);
    mixer->SetFloat("se_volume", 1);
    mixer->SetFloat("bgm_volume", -4);
    music.SetClip(title);
    music.SetVolume(0.5f);
    music.Play();
    RunFrames(2);
    effects.PlayOneShot(tap);
    // The source is at full volume, so the scale alone makes this 50 in the log, beside 100 for
    // the tap.
    effects.PlayOneShot(hide, 0.5f);
    music.Pause();
    RunFrames(1);
    music.UnPause();
    // The mixer exposes no such parameter; the line is still logged, with "unknown".
    mixer->SetFloat("master_volume", -10);
    // The expected line shows 0, the starting value, not the -4 set before.
    mixer->ClearFloat("bgm_volume");
    music.Stop();

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "SetFloat Game.se_volume=1 f1",
                           "SetFloat Game.bgm_volume=-4 f1",
                           "Play bgm_title@Master/BGM 50 f1",
                           "PlayOneShot se_tap@Master/SE 100 f3",
                           "PlayOneShot se_hide@Master/SE 50 f3",
                           "Pause bgm_title@Master/BGM 50 f3",
                           "UnPause bgm_title@Master/BGM 50 f4",
                           "SetFloat Game.master_volume=-10 unknown f4",
                           "ClearFloat Game.bgm_volume=0 f4",
                           "Stop bgm_title@Master/BGM 50 f4",
                       }));
    // Index 2 is the Play, after the two parameter sets; index 3 is the first one-shot, two frames
    // later, hence the gap of 2/60 s.
    const AudioEvent& play = AudioRecorder::Events()[2];
    EXPECT_EQ(play.sourceId, music.InstanceId());
    EXPECT_TRUE(play.loop);
    EXPECT_NEAR(AudioRecorder::Events()[3].time - play.time, 2.0 / 60, 1e-9);
}

TEST_F(AudioSourceTest, PlaybackAdvancesByRealFrameTime) {
    auto shortClip = AudioClips::Register("jingle", 0.5f);
    AudioSource& once = MakeSource(se, false);
    AudioSource& looped = MakeSource(bgm, true);
    once.SetClip(shortClip);
    looped.SetClip(shortClip);
    once.Play();
    looped.Play();
    // Audio keeps real time even when the game is stopped.
    GetEngine().GetTime().SetTimeScale(0);
    // 29 frames are about 0.483 s, just short of the 0.5 s clip; the next frame reaches its end.
    RunFrames(29);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_NEAR(once.Time(), 29.0 / 60, 1e-4);
    RunFrames(1);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.Time(), 0);
    // Both sources have now run 36 frames, or 0.6 s. The looping one has wrapped once and stands
    // at 0.1 s.
    RunFrames(6);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.1, 1e-4);

    looped.Pause();
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_TRUE(looped.IsPaused());
    // Ten frames would add about 0.167 s if the pause did not hold the position.
    RunFrames(10);
    EXPECT_NEAR(looped.Time(), 0.1, 1e-4);
    looped.UnPause();
    // Three frames add 0.05 s to the held 0.1 s.
    RunFrames(3);
    EXPECT_NEAR(looped.Time(), 0.15, 1e-4);
    // Pausing first shows that Play both lifts the pause and drops the old position.
    looped.Pause();
    looped.Play();  // starts over
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_EQ(looped.Time(), 0);

    looped.SetClip(title);  // another clip stops the one playing
    EXPECT_FALSE(looped.IsPlaying());
    looped.SetVolume(1.5f);
    EXPECT_EQ(looped.Volume(), 1);
    looped.SetVolume(-1);
    EXPECT_EQ(looped.Volume(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource& effects = MakeSource(se, false);
    effects.PlayOneShot(hide);  // 0.5 s
    // Puts the first one-shot 0.1 s ahead, so that it and the taps end at different times.
    RunFrames(6);
    effects.PlayOneShot(tap);  // 0.25 s
    // The same clip twice makes two voices; a repeat does not replace the first.
    effects.PlayOneShot(tap);
    EXPECT_EQ(effects.OneShotCount(), 3u);
    EXPECT_TRUE(effects.IsPlaying());
    // 15 frames are 0.25 s: both taps end, while the longer sound is at 0.35 s.
    RunFrames(15);
    EXPECT_EQ(effects.OneShotCount(), 1u);
    // Nine more frames bring it to 30 in all, its full 0.5 s.
    RunFrames(9);
    EXPECT_EQ(effects.OneShotCount(), 0u);
    EXPECT_FALSE(effects.IsPlaying());

    effects.PlayOneShot(hide);
    effects.PlayOneShot(tap);
    effects.Pause();
    // A full second is longer than either clip, so both would have ended had the pause not held
    // them. Stop then clears them without their playing out.
    RunFrames(60);
    EXPECT_EQ(effects.OneShotCount(), 2u);
    effects.Stop();
    EXPECT_EQ(effects.OneShotCount(), 0u);
}

TEST_F(AudioSourceTest, PlaysWithoutClipOrOnADisabledSourceAreIgnored) {
    AudioSource& source = MakeSource(se, false);
    // No clip is set yet, so this is refused and its log line has an empty clip name.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(hide);
    source.SetEnabled(false);
    // Now there is a clip, but the source is disabled, which refuses plain plays and one-shots
    // alike.
    source.Play();
    source.PlayOneShot(tap);
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    // A null one-shot is refused even on an enabled source that has a clip of its own.
    source.PlayOneShot(nullptr);
    source.Play();
    source.PlayOneShot(tap);
    EXPECT_TRUE(source.IsPlaying());
    // Four refused calls and two that play, all at f0 because no frame is run in this test.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Play @Master/SE 100 ignored f0",
                           "Play se_hide@Master/SE 100 ignored f0",
                           "PlayOneShot se_tap@Master/SE 100 ignored f0",
                           "PlayOneShot @Master/SE 100 ignored f0",
                           "Play se_hide@Master/SE 100 f0",
                           "PlayOneShot se_tap@Master/SE 100 f0",
                       }));

    // Turning the object off silences the source.
    source.GetGameObject().SetActive(false);
    // Turning the object back on does not resume anything, since disabling dropped the clip's
    // playback and the one-shots.
    source.GetGameObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
}

TEST_F(AudioSourceTest, ResetClearsTheRecorderAndTheClips) {
    MakeSource(se, false).PlayOneShot(tap);
    // The lookup gives back the very clip the fixture holds, not an equal copy.
    EXPECT_EQ(AudioClips::Find("se_tap"), tap);
    EXPECT_EQ(AudioRecorder::Events().size(), 1u);
    GetEngine().Reset();
    EXPECT_TRUE(AudioRecorder::Events().empty());
    // The fixture still holds its clip; only the lookup by name has forgotten it.
    EXPECT_EQ(AudioClips::Find("se_tap"), nullptr);
}

// The program never switches the recorder on: its plays and sets keep no log, however long it runs, and
// still sound.
TEST_F(AudioSourceTest, NothingIsRecordedUntilTheRecorderListens) {
    // The calls below cover the three ways into the log: a play, a one-shot and a mixer set.
    AudioRecorder::Listen(false);
    AudioSource& source = MakeSource(bgm, true);
    source.SetClip(title);
    source.Play();
    MakeSource(se, false).PlayOneShot(tap);
    mixer->SetFloat("bgm_volume", -10);
    EXPECT_TRUE(AudioRecorder::Events().empty());
    EXPECT_TRUE(source.IsPlaying());

    // Listening starts from here and brings back nothing missed, so the Stop is the only line.
    AudioRecorder::Listen(true);
    source.Stop();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Stop bgm_title@Master/BGM 100 f0"}));
}

}  // namespace
}  // namespace engine
