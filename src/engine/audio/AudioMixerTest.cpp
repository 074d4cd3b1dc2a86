/*
 * Checks how a mixer orders and finds its groups, and how its parameters are set, read and
 * cleared. The second test also reads the recorder, which shows what each call left in the log.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using AudioMixerTest = testing::EngineFixture;

std::vector<std::string> Paths(const std::vector<std::shared_ptr<const AudioMixerGroup>>& groups) {
    std::vector<std::string> paths;
    for (const auto& g : groups) paths.push_back(g->path);
    return paths;
}

TEST_F(AudioMixerTest, GroupsAreFoundBySubPathInTreeOrder) {
    // Named out of tree order on purpose: "BGM/Voice" comes after "SE", yet must be listed before
    // it as a child of "BGM". "BGM" itself is never named and has to be made as a parent.
    AudioMixer mixer("Game", {"BGM/Jingle", "SE", "BGM/Voice", "Master/SE/UI"}, {});
    struct Case {
        const char* subPath;
        std::vector<std::string> paths;
    };
    // The two empty results cover names in the wrong order ("UI/SE") and a name matched only in
    // part ("BG"). The last case gives the whole tree.
    const Case cases[] = {
        {"BGM", {"Master/BGM", "Master/BGM/Jingle", "Master/BGM/Voice"}},
        {"SE", {"Master/SE", "Master/SE/UI"}},
        {"Master/SE", {"Master/SE", "Master/SE/UI"}},
        {"SE/UI", {"Master/SE/UI"}},
        {"Voice", {"Master/BGM/Voice"}},
        {"UI/SE", {}},
        {"BG", {}},
        {"", {"Master", "Master/BGM", "Master/BGM/Jingle", "Master/BGM/Voice", "Master/SE", "Master/SE/UI"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths(mixer.FindMatchingGroups(c.subPath)), c.paths) << c.subPath;
    auto group = mixer.FindMatchingGroups("Jingle").front();
    EXPECT_EQ(group->name, "Jingle");
    EXPECT_EQ(group->mixer, "Game");
}

TEST_F(AudioMixerTest, ExposedParametersAreSetReadAndCleared) {
    AudioMixer mixer("Game", {"BGM", "SE"}, {{"bgm_volume", -10}, {"se_volume", 0}});
    float value = 99;
    EXPECT_TRUE(mixer.GetFloat("bgm_volume", value));
    EXPECT_EQ(value, -10);
    EXPECT_TRUE(mixer.SetFloat("bgm_volume", -42));
    EXPECT_TRUE(mixer.GetFloat("bgm_volume", value));
    EXPECT_EQ(value, -42);
    EXPECT_FALSE(mixer.SetFloat("voice_volume", 3));
    // 99 is a marker no parameter holds, so finding it afterwards proves that a failed read leaves
    // the output alone.
    value = 99;
    EXPECT_FALSE(mixer.GetFloat("voice_volume", value));
    EXPECT_EQ(value, 99);
    EXPECT_TRUE(mixer.ClearFloat("bgm_volume"));
    EXPECT_TRUE(mixer.GetFloat("bgm_volume", value));
    EXPECT_EQ(value, -10);

    const auto& events = AudioRecorder::Events();
    // Two sets and one clear give three events: the refused set counts, while reads are not
    // recorded.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEventKind::SetFloat);
    EXPECT_EQ(events[0].value, -42);
    EXPECT_TRUE(events[0].exposed);
    EXPECT_EQ(events[1].parameter, "voice_volume");
    EXPECT_FALSE(events[1].exposed);
    EXPECT_EQ(events[2].kind, AudioEventKind::ClearFloat);
    EXPECT_EQ(events[2].value, -10);
}

}  // namespace
}  // namespace engine
