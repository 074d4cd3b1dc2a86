/*
 * Checks when the terms dialog lets the player agree and which answer it reports. In most tests
 * the fixture stands in for the page opener and records what it is asked to open; the last one
 * keeps the web view that start-up installs. Answers arrive through the callback given in Open,
 * once the dialog has closed, so the tests wait for the stack to empty before they compare them.
 */
#include "title/terms/TermsOfUseDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "engine/testing/InputDriver.h"
#include "net/AppEnvironment.h"
#include "title/TitleServices.h"
#include "title/testing/NoticeFixture.h"
#include "title/webview/WebView.h"

namespace {

class TermsOfUseDialogTest : public title_testing::NoticeFixture, public IPageOpener {
protected:
    // Records the pages the dialog opens in place of the web view.
    void OpenPage(std::string_view key, const std::string& url) override {
        // The key is copied into a string, as the view need not outlive the call.
        opened.emplace_back(std::string(key), url);
    }

    // Pushes the dialog as the title does and waits until it takes taps.
    void Open() {
        Stack().Open<TermsOfUseDialog>(Nimbel::UI::GlobalCanvas::Prefabs().TermsOfUseDialog,
                                       [this](UIDialogResult result) { results.push_back(result); });
        FinishAnimations();
    }
    ::testing::AssertionResult Tap(const char* button) {
        // The qualifier is needed: inside this class the one-argument Tap hides the driver's own.
        return ScreenDriver::Tap("TermsOfUseDialog", button);
    }

    // A list and not a single value, so that a second answer from the same dialog would show.
    std::vector<UIDialogResult> results;
    std::vector<std::pair<std::string, std::string>> opened;
};

TEST_F(TermsOfUseDialogTest, AgreeTakesTapsOnlyOnceTheTermsPageWasOpened) {
    const struct {
        const char* name;
        bool withOpener;
        bool openTerms;
        const char* answer;  // a button, or "Back" for the back key
        UIDialogResult result;
    } cases[] = {
        {"agree after reading", true, true, "Agree", UIDialogResult::Ok},
        {"agree when the page cannot open", false, true, "Agree", UIDialogResult::Ok},
        {"disagree", true, false, "DisAgree", UIDialogResult::Cancel},
        {"disagree after reading", true, true, "DisAgree", UIDialogResult::Cancel},
        {"back key", true, false, "Back", UIDialogResult::Cancel},
        {"back key after reading", true, true, "Back", UIDialogResult::Cancel},
    };
    // All cases share one fixture object, so the records of the case before are cleared first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        opened.clear();
        if (c.withOpener)
            TitleServices::TermsPage.Set(*this);
        else
            TitleServices::TermsPage.Reset();
        Open();
        EXPECT_FALSE(Tap("Agree")) << "not before the terms page";
        // Gives a close wrongly started by the refused tap time to show; the dialog must still be
        // there afterwards.
        RunFrames(30);
        EXPECT_EQ(Stack().Count(), 1);

        if (c.openTerms) {
            ASSERT_TRUE(Tap("TermsOfUse"));
            if (c.withOpener) {
                // Comparing the whole list also proves that one tap opens one page.
                EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{
                                      {"ui_title_tos_button", Tarka::Network::AppEnvironment::TermOfUse()}}));
            }
        }
        if (std::string(c.answer) == "Back")
            PressBack();
        else
            ASSERT_TRUE(Tap(c.answer));
        // The hide animation takes frames; the limit makes a dialog that never closes fail instead
        // of hanging the test.
        ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
        RunFrames(2);
        EXPECT_EQ(results, (std::vector<UIDialogResult>{c.result}));
    }
}

// The first answer wins: of Agree, the back key and DisAgree in a row, only the Ok of the first is
// reported.
TEST_F(TermsOfUseDialogTest, TheAnswerThatClosesTheDialogStands) {
    TitleServices::TermsPage.Set(*this);
    Open();
    ASSERT_TRUE(Tap("TermsOfUse"));
    ASSERT_TRUE(Tap("Agree"));
    // Taps while it closes cannot overturn the agreement.
    PressBack();
    (void)Tap("DisAgree");
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    RunFrames(2);
    EXPECT_EQ(results, std::vector<UIDialogResult>{UIDialogResult::Ok});

    // A dialog opened again starts over: Agree waits for the terms page once more.
    results.clear();
    // This is a new dialog, whose own Start has switched Agree off again.
    Open();
    EXPECT_FALSE(Tap("Agree"));
}

// The fixture does not register itself here, so the page goes to the real window.
TEST_F(TermsOfUseDialogTest, TheStartUpOpensTheTermsPageInTheWebViewOverTheDialog) {
    // The fixture composes the game as start-up does, which leaves the web view as the page opener.
    Open();
    ASSERT_TRUE(Tap("TermsOfUse"));
    RunFrames(2);
    auto* page = dynamic_cast<WebView*>(Stack().Top());
    ASSERT_NE(page, nullptr) << "the web view window is on top";
    EXPECT_EQ(Stack().Count(), 2) << "the dialog stays below it";
    EXPECT_EQ(page->Page().CurrentUrl(), Tarka::Network::AppEnvironment::TermOfUse());

    // The window leaves its stack at once but is destroyed later, hence the wait for its path to
    // vanish. The page pointer must not be used after that.
    page->OnClose();
    ASSERT_TRUE(RunUntil(
        [] { return !engine::testing::InputDriver::FindPath(WindowPath("WebView")); },
        120));
    ASSERT_EQ(Stack().Count(), 1);
    // Agree was switched on when the page was opened and stays so after the page closes.
    ASSERT_TRUE(Tap("Agree"));
    FinishAnimations();
    EXPECT_EQ(results, std::vector<UIDialogResult>{UIDialogResult::Ok});
}

}  // namespace
