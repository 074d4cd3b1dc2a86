/*
 * Checks the clipboard and store review calls against the engine's services, and DebugLog's
 * formatting and log levels through a captured log.
 */
#include "app/device/Platform.h"

#include <gtest/gtest.h>

#include "app/device/DebugLog.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/StoreReview.h"
#include "engine/testing/EngineFixture.h"

namespace Nimbel {
namespace {

using PlatformTest = engine::testing::EngineFixture;

TEST_F(PlatformTest, CopiesAndOpensTheReviewPassingTheStoresFailureOn) {
    Platform::CopyToClipboard("ID:12345");
    EXPECT_EQ(engine::Clipboard::Text(), "ID:12345");

    Platform::OpenReview();
    engine::StoreReview::FailNext("no store");
    EXPECT_THROW(Platform::OpenReview(), engine::StoreReviewError);
    // Both calls count, the one that threw included: the request reached the store service before
    // it failed.
    EXPECT_EQ(engine::StoreReview::RequestCount(), 2);
}

TEST_F(PlatformTest, DebugLogFormatsItsArgumentsByPosition) {
    struct Case {
        const char* format;
        std::string expected;
    };
    // The arguments are "12" and "3", so "{1}{0}{1}" joins 3, 12 and 3. In the last case index 2
    // is past the arguments, x is no number and the final brace is never closed.
    const Case cases[] = {
        {"spot {0} level {1}", "spot 12 level 3"},
        {"{1}{0}{1}", "3123"},
        {"no argument {2}, {x} or {", "no argument {2}, {x} or {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::DebugLog::Format(c.format, {"12", "3"}), c.expected) << c.format;
    }
    engine::LogCapture log;
    Common::DebugLog::Log("{0} of {1} tables", 30, 31);
    Common::DebugLog::Warning("slow");
    Common::DebugLog::Error("broken");
    // Comparing the whole list also checks the order and that nothing else was logged.
    EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{engine::LogLevel::Info, "30 of 31 tables"},
                                                         {engine::LogLevel::Warning, "slow"},
                                                         {engine::LogLevel::Error, "broken"}}));
}

}  // namespace
}  // namespace Nimbel
