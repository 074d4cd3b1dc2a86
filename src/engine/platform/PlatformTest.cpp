/*
 * Checks the shared reset and several small platform services: screen facts, store review, log
 * escaping and log capture. The main test moves many services away from their defaults, calls
 * ResetPlatform once and then looks for leftovers. The others pin down rules that callers rely on,
 * such as when the safe area stops following the screen size.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

// Resets before as well as after, so a test does not depend on what ran earlier in the same
// process.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }
};

TEST_F(PlatformTest, ResetReturnsEveryServiceToItsStartState) {
    ScratchFolder folder;
    // The values set here differ from the defaults checked below; a value equal to its default
    // could not show that the reset worked.
    Screen::SetSize(2340, 1080);
    Screen::SetDpi(0);
    Screen::SetSafeArea({100, 0, 2140, 1080});
    Screen::SetResolution(1920, 887, true);
    Screen::SetTargetFrameRate(30);
    Device::SetModel("Pixel");
    Device::SetLanguage(SystemLanguage::Japanese);
    ASSERT_TRUE(PersistentData::SetRoot(folder.Path()));
    // Left pending on purpose: no write follows before the reset, so a surviving injection would
    // hit the write made further down.
    PersistentData::FailNext(FileOperation::Write);
    Preferences::SetInt("user_id", 5);
    Resources::SetRoot(folder.Path());
    ASSERT_TRUE(AppSettings::LoadFromText(R"({"k": 1})"));
    // Fails the test if the work runs at all, be it during the reset or in the later Drain.
    MainThreadDispatcher::Post([] { ADD_FAILURE() << "dropped work ran"; });
    bool sinkCalled = false;
    // The sink holds a reference to a local variable, so it must be gone before this test returns.
    Log::AddSink([&](LogLevel, std::string_view) { sinkCalled = true; });
    UrlOpener::Open("https://example.invalid/help");
    Clipboard::SetText("ABC123");
    StoreReview::Open();
    Analytics::LogEvent({"tutorial_end", {}});

    ResetPlatform();

    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::Dpi(), 160);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_FALSE(Screen::RequestedResolution());
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Device::Model(), "headless");
    EXPECT_EQ(Device::Language(), SystemLanguage::English);
    EXPECT_FALSE(PersistentData::Root());
    // The reset also dropped the root, and without one the write below would fail for that reason
    // instead.
    ASSERT_TRUE(PersistentData::SetRoot(folder.Path()));
    EXPECT_TRUE(PersistentData::WriteText("f", "x"));  // the injected failure is gone
    EXPECT_FALSE(Preferences::HasKey("user_id"));
    EXPECT_EQ(Resources::Root(), std::filesystem::path(GAME_DEFAULT_RESOURCES_DIR));
    EXPECT_FALSE(AppSettings::HasKey("k"));
    // Zero means the queue was emptied by dropping the work, not by running it.
    EXPECT_EQ(MainThreadDispatcher::Drain(), 0u);
    // Keeps the probe line off standard error; only a leftover sink could still notice it.
    Log::SetEchoToStandardError(false);
    Log::Info("after reset");
    Log::SetEchoToStandardError(true);
    EXPECT_FALSE(sinkCalled);
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_TRUE(Clipboard::Copies().empty());
    EXPECT_EQ(Clipboard::Text(), "");
    EXPECT_EQ(StoreReview::RequestCount(), 0);
    EXPECT_TRUE(Analytics::Events().empty());
}

TEST_F(PlatformTest, SafeAreaFollowsTheScreenUntilSet) {
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 2400, 1080}));
    // An explicit safe area ends the following. The later height of 1000 does not shrink it,
    // though the area is 1080 high.
    Screen::SetSafeArea({88, 0, 2224, 1080});
    Screen::SetSize(2400, 1000);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{88, 0, 2224, 1080}));
    // A requested resolution is recorded, not applied.
    Screen::SetResolution(1920, 864, true);
    EXPECT_EQ(Screen::RequestedResolution(), (Resolution{1920, 864, true}));
    EXPECT_EQ(Screen::Width(), 2400);
}

TEST_F(PlatformTest, StoreReviewFailureReachesTheCallerOnce) {
    // Arms one failure: the first Open throws, the second goes through. Both count as requests,
    // hence 2.
    StoreReview::FailNext("plugin missing");
    EXPECT_THROW(StoreReview::Open(), StoreReviewError);
    EXPECT_NO_THROW(StoreReview::Open());
    EXPECT_EQ(StoreReview::RequestCount(), 2);
}

TEST(LogEscapeTest, ControlCharactersAndTheBackslashAreWrittenAsEscapes) {
    // A backslash is doubled so that a literal \x0a in the text stays distinct from an escaped
    // line feed. The two bytes of the UTF-8 "é" are above 0x7f and pass unchanged. The length 8
    // keeps the zero byte inside the string.
    const std::pair<std::string, std::string> cases[] = {
        {"https://a.test/page?q=1", "https://a.test/page?q=1"},
        {"a\r\nb", "a\\x0d\\x0ab"},
        {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash\\x0a", "back\\\\slash\\\\x0a"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        SCOPED_TRACE(escaped);
        EXPECT_EQ(Log::Escape(text), escaped);
    }
}

TEST_F(PlatformTest, LogCaptureRecordsLinesWhileItLives) {
    Log::SetEchoToStandardError(false);
    {
        // The inner scope ends this capture before "four" is logged, so the second capture starts
        // with no lines of its own.
        LogCapture capture;
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        EXPECT_EQ(capture.Lines(),
                  (std::vector<LogLine>{
                      {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
        // Contains matches part of a line, but only at the given level: "two" was logged as a
        // warning, so asking for it as info finds nothing.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "hre"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "two"));
    }
    LogCapture later;
    Log::Info("four");
    EXPECT_EQ(later.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
