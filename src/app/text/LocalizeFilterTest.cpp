/*
 * Tests in which language a filtered object is shown, and the conversions between codes, types and
 * the device language. ShownFor creates a fresh object on each call, so its result depends on what
 * was set before: the fake player, Language::Current and the device language. The latter two are
 * shared by the whole process, so each test sets the ones it depends on.
 */
#include "app/text/LocalizeFilter.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/testing/FakePlayerState.h"
#include "engine/platform/Device.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Tarka::DataType::Language;

class LocalizeFilterTest : public engine::testing::EngineFixture {
protected:
    // Language::Current is static and outlives the test; without this a value such as "fr" would
    // reach the next one.
    void TearDown() override {
        player.reset();
        Language::Current = "ja";
        EngineFixture::TearDown();
    }
    // No frame is run: the filter decides while it is being added, so the active flag can be read
    // at once.
    bool ShownFor(Language::Type type) {
        engine::GameObject& object = GetEngine().CreateObject("Label");
        object.AddComponent<LocalizeFilter>(type);
        return object.ActiveSelf();
    }
    // The saved player as the kit's player state tells of it; none until a test makes one.
    void UserExists(bool exists) { player.emplace().userExists = exists; }

    // Optional so that tests can tell apart having no player state at all and having one that
    // reports no user.
    std::optional<Nimbel::UI::testing::FakePlayerState> player;
};

// The device stays Japanese throughout, so an English result can come only from Language::Current.
TEST_F(LocalizeFilterTest, WithASaveTheCurrentLanguageDecides) {
    UserExists(true);
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    Language::Current = "en";
    EXPECT_TRUE(ShownFor(Language::Type::English));
    EXPECT_FALSE(ShownFor(Language::Type::Japanese));
    Language::Current = "ja";
    EXPECT_FALSE(ShownFor(Language::Type::English));
    EXPECT_TRUE(ShownFor(Language::Type::Japanese));
    Language::Current = "fr";  // anything but "ja" counts as English
    EXPECT_TRUE(ShownFor(Language::Type::English));
}

// The reverse setup: Current is "en", so the Japanese result must come from the device. The first
// half has no player state, the second has one without a user; German is not Japanese and so falls
// to English.
TEST_F(LocalizeFilterTest, WithoutASaveTheDeviceLanguageDecides) {
    Language::Current = "en";
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    EXPECT_TRUE(ShownFor(Language::Type::Japanese));
    UserExists(false);
    engine::Device::SetLanguage(engine::SystemLanguage::German);
    EXPECT_TRUE(ShownFor(Language::Type::English));
    EXPECT_FALSE(ShownFor(Language::Type::Japanese));
}

// If the filter looked again during the two frames, the change to "ja" would hide this English
// object.
TEST_F(LocalizeFilterTest, DecidedOnceWhenTheObjectWakes) {
    UserExists(true);
    Language::Current = "en";
    engine::GameObject& object = GetEngine().CreateObject("Label");
    object.AddComponent<LocalizeFilter>(Language::Type::English);
    Language::Current = "ja";
    RunFrames(2);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST(LanguageTest, CodesAndTypes) {
    EXPECT_TRUE(Language::IsValidSuffix("en"));
    EXPECT_TRUE(Language::IsValidSuffix("ja"));
    // The match is exact: letter case and surrounding spaces count.
    for (const char* invalid : {"", "EN", "Ja", "jp", " en", "en "})
        EXPECT_FALSE(Language::IsValidSuffix(invalid));
    EXPECT_EQ(Language::ConvertSuffixToType("ja"), Language::Type::Japanese);
    EXPECT_EQ(Language::ConvertSuffixToType("en"), Language::Type::English);
    EXPECT_EQ(Language::ConvertSuffixToType("zz"), Language::Type::English);
    EXPECT_EQ(Language::ConvertTypeToSuffix(Language::Type::Japanese), "ja");
    EXPECT_EQ(Language::ConvertTypeToSuffix(Language::Type::English), "en");
}

TEST(LanguageTest, DefaultFollowsTheSystemLanguage) {
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    EXPECT_EQ(Language::GetDefaultSuffix(), "ja");
    for (auto other :
         {engine::SystemLanguage::English, engine::SystemLanguage::Korean, engine::SystemLanguage::Unknown}) {
        engine::Device::SetLanguage(other);
        EXPECT_EQ(Language::GetDefaultSuffix(), "en");
    }
    // No fixture is used here, so the device language is put back by hand.
    engine::Device::Reset();
}

}  // namespace
