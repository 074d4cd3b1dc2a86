/*
 * Drives ApplicationStatus with hand-made headers, a clock the tests move themselves and a
 * recorder in place of the UI. The status is process-wide, so the fixture resets it on both sides
 * of each test. Several tests walk a table of cases, with SCOPED_TRACE naming the row in a failure
 * message. Popups and title changes are read back from the recorder, which also lets a test decide
 * when a popup closes.
 */
#include "net/ApplicationStatus.h"

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/testing/EngineFixture.h"
#include "net/testing/RecordingClientHooks.h"

namespace Tarka::Network {
namespace {

using engine::http::HttpHeaders;

class ApplicationStatusTest : public engine::testing::EngineFixture {
protected:
    // The base fixture is set up first and torn down last, so the engine is there for as long as
    // the status is in use.
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears what a test outside this fixture may have left; the Reset in TearDown does the
        // same for those that follow.
        ApplicationStatus::Reset();
    }
    void TearDown() override {
        ApplicationStatus::Reset();
        EngineFixture::TearDown();
    }
    // The test framework builds a new fixture object for each test, so the recorder starts with no
    // popups and no title changes.
    testing::RecordingClientHooks hooks;
};

TEST_F(ApplicationStatusTest, AnUpdateFlagIsSetWhenItsHeaderContainsLowercaseTrue) {
    // The rule is a case-sensitive substring: "xtruex" holds "true", while the space in "tru e"
    // breaks it.
    const std::pair<const char*, bool> values[] = {
        {"true", true},   {"TRUE", false}, {"True", false},  {"false", false},  {"", false},
        {"xtruex", true}, {"1", false},    {"tru e", false}, {"is true", true},
    };
    for (const auto& [value, expected] : values) {
        SCOPED_TRACE(value);
        // All three headers carry the same value, so this test would not notice two flags being
        // swapped; the next one, which sends a single header, does.
        ApplicationStatus::UpdateRemoteStatus(HttpHeaders{{"X-Application-Update-Required", value},
                                                          {"X-Datatable-Update-Required", value},
                                                          {"X-Asset-Update-Required", value}});
        EXPECT_EQ(ApplicationStatus::ShouldUpdateApplication(), expected);
        EXPECT_EQ(ApplicationStatus::ShouldUpdateDatatable(), expected);
        EXPECT_EQ(ApplicationStatus::ShouldUpdateAsset(), expected);
    }
}

TEST_F(ApplicationStatusTest, EachReplySetsEveryFlagAnewAndAMissingHeaderClearsIt) {
    ApplicationStatus::UpdateRemoteStatus(HttpHeaders{{"X-Application-Update-Required", "true"},
                                                      {"X-Datatable-Update-Required", "true"},
                                                      {"X-Asset-Update-Required", "true"}});
    // Only one header comes with the second reply, so the other two flags have to fall back to
    // false although the first reply raised them.
    ApplicationStatus::UpdateRemoteStatus(HttpHeaders{{"x-datatable-update-required", "true"}});
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateApplication());
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateDatatable());  // names match in any case
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateAsset());
}

TEST_F(ApplicationStatusTest, SessionKeyIsTheFirstCookiePartThatCarriesTheSession) {
    // `before` is the key stored ahead of the reply, null for none, and `expected` is the one
    // stored after it.
    struct Case {
        const char* name;
        std::optional<std::string> before;
        HttpHeaders headers;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"session part first",
         std::nullopt,
         {{"Set-Cookie", "rack.session=abc; path=/; HttpOnly"}},
         "rack.session=abc"},
        {"after another part, with its leading space",
         std::nullopt,
         {{"Set-Cookie", "other=1; rack.session=abc; path=/"}},
         " rack.session=abc"},
        {"last part", std::nullopt, {{"Set-Cookie", "a=1;rack.session=xyz"}}, "rack.session=xyz"},
        {"no session part keeps the stored key",
         "rack.session=old",
         {{"Set-Cookie", "theme=dark; path=/"}},
         "rack.session=old"},
        {"no cookie keeps the stored key", "rack.session=old", {}, "rack.session=old"},
        {"an empty cookie keeps the stored key",
         "rack.session=old",
         {{"Set-Cookie", ""}},
         "rack.session=old"},
        {"the first of several cookies that carries it",
         std::nullopt,
         {{"Set-Cookie", "theme=dark"}, {"Set-Cookie", "rack.session=s2; path=/"}},
         "rack.session=s2"},
        {"a new session replaces the old",
         "rack.session=old",
         {{"Set-Cookie", "rack.session=new"}},
         "rack.session=new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row plants its own starting key, null included, so the rows do not depend on their
        // order.
        ApplicationStatus::SetSessionKey(c.before);
        ApplicationStatus::UpdateRemoteStatus(c.headers);
        EXPECT_EQ(ApplicationStatus::SessionKey(), c.expected);
    }
}

TEST_F(ApplicationStatusTest, LoginIsDueOnlyStrictlyAfterADayOfRealTime) {
    // No login is stamped yet, so the age is measured from 0, the stamp's starting value.
    EXPECT_FALSE(ApplicationStatus::NeedLogin());
    // The age is now exactly LoginInterval, and 86400 > 86400 is false; one more second makes the
    // login due.
    Clock().Advance(86400);
    EXPECT_FALSE(ApplicationStatus::NeedLogin());  // counted from start-up before the first login
    Clock().Advance(1);
    EXPECT_TRUE(ApplicationStatus::NeedLogin());

    // The stamp is taken at 86401. A day later the age is 172801 - 86401 = 86400, not yet due, and
    // the half second after that tips it over.
    ApplicationStatus::SaveLoginTime();
    EXPECT_FALSE(ApplicationStatus::NeedLogin());
    Clock().Advance(86400);
    EXPECT_FALSE(ApplicationStatus::NeedLogin());
    Clock().Advance(0.5);
    EXPECT_TRUE(ApplicationStatus::NeedLogin());
}

TEST_F(ApplicationStatusTest, GotoTitleIfNeedShowsThePopupForAnyFlagAndKeepsTheFlags) {
    EXPECT_FALSE(ApplicationStatus::GotoTitleIfNeed());
    EXPECT_TRUE(hooks.popups.empty());

    // One flag is enough, and the asset flag is the last of the three that the condition looks at.
    ApplicationStatus::SetShouldUpdateAsset(true);
    EXPECT_TRUE(ApplicationStatus::GotoTitleIfNeed());
    ASSERT_EQ(hooks.popups.size(), 1u);
    EXPECT_EQ(hooks.popups[0].title, "");
    // The brackets are added by the recorder's Text, which proves that the body was looked up and
    // is not the bare key.
    EXPECT_EQ(hooks.popups[0].body, "[sys_require_goto_title]");
    EXPECT_EQ(hooks.popups[0].type, MessagePopupType::Normal);
    EXPECT_EQ(hooks.titleTransitions, 0);  // returns without waiting for the popup
    // Closing runs the callback handed to ShowMessage, and only then is the title change counted.
    hooks.ClosePopup();
    EXPECT_EQ(hooks.titleTransitions, 1);
    // As the flag stays up, another call would show the popup again.
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateAsset());
}

TEST_F(ApplicationStatusTest, DeviceInfoDescribesThePlatformWithAnEmptyToken) {
    engine::Device::SetModel("Pixel 7");
    engine::Device::SetOperatingSystem("Android OS 14 / API-34");
    engine::Device::SetAppVersion("1.4.2");
    // A sample of the languages; Unknown takes the path that leaves the switch without a match.
    const std::pair<engine::SystemLanguage, const char*> languages[] = {
        {engine::SystemLanguage::Japanese, "Japanese"},
        {engine::SystemLanguage::English, "English"},
        {engine::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {engine::SystemLanguage::Unknown, "Unknown"},
    };
    for (const auto& [language, name] : languages) {
        SCOPED_TRACE(name);
        // Only the language changes between rows, so each call must read the platform anew.
        engine::Device::SetLanguage(language);
        auto device = ApplicationStatus::ApiDeviceInfo();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->model, "Pixel 7");
        EXPECT_EQ(device->os_version, "Android OS 14 / API-34");
        EXPECT_EQ(device->application_version, "1.4.2");
        EXPECT_EQ(device->token, "");  // an empty text, never null
        EXPECT_EQ(device->language, name);
    }
    // Shared pointers compare by address, and both records are alive during the comparison, so
    // equal pointers would mean one shared record.
    EXPECT_NE(ApplicationStatus::ApiDeviceInfo(), ApplicationStatus::ApiDeviceInfo());
}

}  // namespace
}  // namespace Tarka::Network
