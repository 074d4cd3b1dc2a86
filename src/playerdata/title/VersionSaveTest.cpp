/*
 * Runs version changes through the explicit overload, then once through the overload that asks the
 * device. The table pairs each saved text with the expected result and repair flag, covering the
 * limit 1.0.3 from both sides and texts that do not parse.
 */
#include "playerdata/title/VersionSave.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Device.h"

namespace {

TEST(VersionSaveTest, AChangeOfVersionIsReportedAndOnlyOldVersionsAskForTheIconRepair) {
    const struct {
        std::optional<std::string> saved;
        const char* running;
        bool updated;
        bool repair;
    } cases[] = {
        {"1.0.3", "1.1.0", true, true},       {"1.0.2", "1.1.0", true, true},
        {"1.0", "1.1.0", true, true},  // a missing component counts lower: 1.0 < 1.0.3
        {"0.9.9.9", "1.1.0", true, true},     {"1.0.3.0", "1.1.0", true, false},
        {"1.0.4", "1.1.0", true, false},      {"2", "1.1.0", true, false},  // one component is no version
        {"1.0.3.0.0", "1.1.0", true, false},  {"", "1.1.0", true, false},
        {std::nullopt, "1.1.0", true, false}, {"abc", "1.1.0", true, false},
        {"1.-1.0", "1.1.0", true, false},     {"1.0.99999999999", "1.1.0", true, false},
        {"1.1.0", "1.1.0", false, false},     {"1.1.0", "1.1.0 ", true, false},  // exact comparison
    };
    for (const auto& c : cases) {
        // The flag starts false, so a true afterwards can only come from this call.
        VersionSave version{c.saved, false};
        EXPECT_EQ(version.IsVersionUpdated(c.running), c.updated)
            << c.saved.value_or("null") << " " << c.running;
        EXPECT_EQ(version.NeedFixFriendShipRewardIcon, c.repair) << c.saved.value_or("null");
        // Holds for unparsable and null saved versions too: the running version replaces them,
        // which keeps the next start from reporting a change again.
        EXPECT_EQ(version.SavedAppVersion, c.running);
    }
}

TEST(VersionSaveTest, TheRunningVersionIsTheApps) {
    // The device's version is shared state, so the test resets it at the end.
    engine::Device::SetAppVersion("2.0.1");
    VersionSave version{"1.0.3", false};
    EXPECT_TRUE(version.IsVersionUpdated());
    EXPECT_EQ(version.SavedAppVersion, "2.0.1");
    EXPECT_FALSE(version.IsVersionUpdated());          // the same version again changes nothing
    EXPECT_TRUE(version.NeedFixFriendShipRewardIcon);  // the flag waits for the repair to clear it
    engine::Device::Reset();
}

}  // namespace
