/*
 * Drives the manager through a simulated engine and checks what reaches the mixer, the sources and
 * the player's settings. A test first prepares the player state if it needs one, then wakes a
 * manager, because saved volumes are read only during Awake. It then calls the manager or clicks a
 * button, runs frames where a fade or a Start has to progress, and compares levels, volumes or
 * recorded audio events.
 */
#include "app/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIServices.h"
#include "app/audio/ButtonSe.h"
#include "app/stack/UITemplates.h"
#include "app/testing/FakePlayerState.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"

namespace Nimbel {
namespace {

class AudioManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The service slots are static, so a manager or player left in them by one test would be
        // seen by the next.
        UI::UIServices::Slots().Reset();
    }
    void TearDown() override {
        UI::UIServices::Slots().Reset();
        EngineFixture::TearDown();
    }
    // Awake has already run when this returns: tests read the instance and the mixer without
    // running a frame.
    AudioManager& Wake() {
        engine::GameObject& managers = GetEngine().CreateObject("Managers");
        return AudioManager::AddTo(managers);
    }
    // Keeps only the level changes made through SetFloat. The starting levels that AddTo gives the
    // mixer do not count, which lets the first-run test expect an empty list.
    static std::vector<engine::AudioEvent> MixerSets() {
        std::vector<engine::AudioEvent> sets;
        for (const auto& event : engine::AudioRecorder::Events()) {
            if (event.kind == engine::AudioEventKind::SetFloat) sets.push_back(event);
        }
        return sets;
    }
    // An unknown parameter fails the test here but does not stop it; the comparison then goes on
    // with 0.
    static float Level(const AudioManager& audio, const char* parameter) {
        float value = 0;
        EXPECT_TRUE(audio.Mixer()->GetFloat(parameter, value));
        return value;
    }
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClips::Register(name, 60);
    }
    // A missing source or clip yields an empty name, so the comparison fails instead of
    // dereferencing null.
    static std::string ClipOf(const engine::AudioSource* source) {
        return source && source->Clip() ? source->Clip()->name : "";
    }
};

TEST_F(AudioManagerTest, VolumesMapToDecibelsAndPerCentSettings) {
    UI::testing::FakePlayerState player;
    AudioManager& audio = Wake();
    struct Case {
        float volume;
        float bgmDecibel;
        float seDecibel;
        int32_t percent;
    };
    // The middle row separates the two scales: music gives -80 + 76 * 0.5 = -42 dB and effects -80
    // + 81 * 0.5 = -39.5 dB. The rows outside 0..1 must land on the same results as the nearest
    // end.
    const Case cases[] = {
        {1.0f, -4.0f, 1.0f, 100},
        {0.0f, -80.0f, -80.0f, 0},
        {0.5f, -42.0f, -39.5f, 50},
        {1.5f, -4.0f, 1.0f, 100},
        {-0.5f, -80.0f, -80.0f, 0},
        // A saved per-cent value far outside 0 to 100 comes back as a volume far outside 0 to 1.
        {3e7f, -4.0f, 1.0f, 100},
        {-3e7f, -80.0f, -80.0f, 0},
    };
    // One manager serves all rows. Neighbouring rows expect different results, so a setter that
    // did nothing would fail on the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        audio.SetBgmVolume(c.volume);
        audio.SetSeVolume(c.volume);
        EXPECT_FLOAT_EQ(Level(audio, AudioManager::BGMVolumeKey), c.bgmDecibel);
        EXPECT_FLOAT_EQ(Level(audio, AudioManager::SEVolumeKey), c.seDecibel);
        EXPECT_EQ(player.settings.BackgroundMusicVolume, c.percent);
        EXPECT_EQ(player.settings.SoundEffectVolume, c.percent);
    }
}

TEST_F(AudioManagerTest, WakeAppliesTheSavedVolumesAndWritesThemBackUnchanged) {
    UI::testing::FakePlayerState player;
    player.settings.SoundEffectVolume = 100;
    player.settings.BackgroundMusicVolume = 0;
    AudioManager& audio = Wake();
    EXPECT_EQ(player.settings.SoundEffectVolume, 100);
    EXPECT_EQ(player.settings.BackgroundMusicVolume, 0);
    EXPECT_FLOAT_EQ(Level(audio, AudioManager::SEVolumeKey), 1.0f);
    EXPECT_FLOAT_EQ(Level(audio, AudioManager::BGMVolumeKey), -80.0f);
    // One SetFloat per setter; putting the saved whole numbers back afterwards does not touch the
    // mixer.
    EXPECT_EQ(MixerSets().size(), 2u);
    EXPECT_EQ(AudioManager::Instance(), &audio);
    EXPECT_EQ(UI::UIServices::Sound.Get(), &audio);
}

TEST_F(AudioManagerTest, EverySavedVolumeComesBackFromTheWakeAsItWasStored) {
    UI::testing::FakePlayerState player;
    for (int32_t volume = 0; volume <= 100; ++volume) {
        SCOPED_TRACE(volume);
        // The two settings run in opposite directions, so both cover all 101 values and a mix-up
        // between them shows everywhere except at 50.
        player.settings.SoundEffectVolume = volume;
        player.settings.BackgroundMusicVolume = 100 - volume;
        AudioManager& audio = Wake();
        EXPECT_EQ(player.settings.SoundEffectVolume, volume);
        EXPECT_EQ(player.settings.BackgroundMusicVolume, 100 - volume);
        // The factors are the spans from -80 dB to each full level, 81 for effects and 76 for
        // music. At volume 60 effects stand at -31.4 dB, and music, at 40, at -49.6 dB.
        EXPECT_NEAR(Level(audio, AudioManager::SEVolumeKey),
                    -80.0f + 81.0f * static_cast<float>(volume) / 100, 1e-4f);
        EXPECT_NEAR(Level(audio, AudioManager::BGMVolumeKey),
                    -80.0f + 76.0f * static_cast<float>(100 - volume) / 100, 1e-4f);
        // Each pass needs a new Awake to read the saved values, so the old manager is removed and
        // a frame run before the next one wakes.
        GetEngine().Destroy(audio.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(AudioManagerTest, TheKeptManagersObjectCarriesTheManagerWithItsMixerAndClips) {
    UI::UITemplates::Register(GetEngine().GetTemplates());
    auto* audio = GetEngine().Instantiate<AudioManager>(UI::UITemplates::Managers);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(UI::UIServices::Sound.Get(), audio);
    EXPECT_EQ(audio->TabSe()->name, AudioManager::TabSeName);
    // The manager searches for "BGM" alone, and the group found reports its full path with the
    // parent.
    EXPECT_EQ(audio->BGMMixerGroup()->path, "Master/BGM");
    float level = 0;
    EXPECT_TRUE(audio->Mixer()->GetFloat(AudioManager::SEVolumeKey, level));
}

TEST_F(AudioManagerTest, AFirstRunWithoutASaveLeavesTheMixerAlone) {
    UI::testing::FakePlayerState player;
    player.userExists = false;
    Wake();
    EXPECT_TRUE(MixerSets().empty());
    // Awake has to ask whether a user exists before it touches the settings at all; even a read
    // would count here.
    EXPECT_EQ(player.settingsReads, 0);
}

TEST_F(AudioManagerTest, TheFirstMusicStartsAtOnceAndTheSameClipDoesNotRestart) {
    AudioManager& audio = Wake();
    audio.ChangeBgm(Clip("bgm_home"));
    engine::AudioSource* playing = audio.BgmSource(0);
    EXPECT_EQ(ClipOf(playing), "bgm_home");
    EXPECT_TRUE(playing->IsPlaying());
    // The first music starts without a fade, so nothing has changed the source's own volume.
    EXPECT_FLOAT_EQ(playing->Volume(), 1.0f);
    RunFrames(30);
    const float position = playing->Time();
    // A position above 0 is needed for the later comparison to tell a restart from music that went
    // on.
    ASSERT_GT(position, 0.0f);
    // Another clip object of the same name is the same music.
    audio.ChangeBgm(std::make_shared<engine::AudioClip>(engine::AudioClip{"bgm_home", 60}));
    RunFrames(1);
    EXPECT_EQ(audio.BgmSource(0), playing);
    EXPECT_GT(playing->Time(), position);
    EXPECT_FALSE(audio.BgmSource(1)->IsPlaying());
}

TEST_F(AudioManagerTest, AChangeCrossFadesOverOneSecondAndStopsTheOldSource) {
    AudioManager& audio = Wake();
    audio.ChangeBgm(Clip("bgm_title"));
    engine::AudioSource* title = audio.BgmSource(0);
    RunFrames(1);
    audio.ChangeBgm(Clip("bgm_home"));
    engine::AudioSource* home = audio.BgmSource(0);
    ASSERT_NE(home, title);
    EXPECT_EQ(audio.BgmSource(1), title);
    EXPECT_EQ(ClipOf(home), "bgm_home");
    // The fade sets this 0 before its first wait, so it holds before any frame has run.
    EXPECT_FLOAT_EQ(home->Volume(), 0.0f);
    // Thirty frames are about half of the one-second fade; the tolerance allows for roughly one
    // frame's step.
    RunFrames(30);
    EXPECT_NEAR(home->Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(title->Volume(), 0.5f, 0.02f);
    // Seventy frames in all carry the fade past its end, where the old source is set to 0 and
    // stopped.
    RunFrames(40);
    EXPECT_TRUE(home->IsPlaying());
    EXPECT_GT(home->Volume(), 0.95f);
    EXPECT_FALSE(title->IsPlaying());
    EXPECT_FLOAT_EQ(title->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, ASecondChangeWithinTheFadeCancelsTheFirst) {
    AudioManager& audio = Wake();
    audio.ChangeBgm(Clip("bgm_title"));
    engine::AudioSource* first = audio.BgmSource(0);
    RunFrames(1);
    audio.ChangeBgm(Clip("bgm_home"));
    engine::AudioSource* second = audio.BgmSource(0);
    RunFrames(30);
    const float secondLevel = second->Volume();
    audio.ChangeBgm(Clip("bgm_puzzle"));
    // The ring turned back: the first source takes the new music from 0, the second fades from where it
    // stood.
    EXPECT_EQ(audio.BgmSource(0), first);
    EXPECT_EQ(ClipOf(first), "bgm_puzzle");
    // The new fade's first pass has f = 0 and writes the starting level times 1, so the level is
    // unchanged at the moment of the switch.
    EXPECT_FLOAT_EQ(second->Volume(), secondLevel);
    // Long enough for the first fade to have ended too. Had it survived, it would have stopped the
    // first source, which now carries the new music.
    RunFrames(90);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(ClipOf(first), "bgm_puzzle");
    EXPECT_GT(first->Volume(), 0.95f);
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_FLOAT_EQ(second->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheirOwnSourceAndPauseActsOnTheMusicOnly) {
    AudioManager& audio = Wake();
    audio.ChangeBgm(Clip("bgm_home"));
    audio.PlaySE(audio.TapSe());
    audio.PlayHideSe();
    // Both one-shots are still counted, so the second call did not cut off the first.
    EXPECT_EQ(audio.SeSource()->OneShotCount(), 2u);
    EXPECT_EQ(audio.SeSource()->OutputAudioMixerGroup()->path, "Master/SE");
    EXPECT_EQ(audio.BgmSource(0)->OutputAudioMixerGroup()->path, "Master/BGM");
    audio.PauseBGM();
    EXPECT_TRUE(audio.BgmSource(0)->IsPaused());
    EXPECT_TRUE(audio.SeSource()->IsPlaying());
    audio.ResumeBGM();
    EXPECT_TRUE(audio.BgmSource(0)->IsPlaying());
}

TEST_F(AudioManagerTest, AButtonSoundPlaysItsClipOrTheTapSoundOnEachClick) {
    AudioManager& audio = Wake();
    auto own = Clip("se_coin");
    struct Case {
        const char* name;
        std::shared_ptr<const engine::AudioClip> se;
        std::string played;
    };
    const Case cases[] = {{"its own clip", own, "se_coin"}, {"unset", nullptr, AudioManager::TapSeName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = GetEngine().CreateObject("Button");
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<ButtonSe>(c.se);
        // ButtonSe subscribes to the click in Start, which needs this frame to run before the
        // clicks below.
        RunFrames(1);
        // Dropping earlier events leaves only what this row's two clicks cause.
        engine::AudioRecorder::Clear();
        engine::PointerEventData click;
        button.OnPointerClick(click);
        button.OnPointerClick(click);
        std::vector<std::string> played;
        for (const auto& event : engine::AudioRecorder::Events()) {
            if (event.kind == engine::AudioEventKind::PlayOneShot) {
                played.push_back(event.clip);
                EXPECT_EQ(event.sourceId, audio.SeSource()->InstanceId());
            }
        }
        // Two clicks must give exactly two plays, which also rules out a double subscription.
        EXPECT_EQ(played, (std::vector<std::string>{c.played, c.played}));
    }
}

}  // namespace
}  // namespace Nimbel
