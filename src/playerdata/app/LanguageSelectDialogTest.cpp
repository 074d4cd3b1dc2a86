/*
 * Drives the language dialog by taps and the back key on the global stack and checks what each way
 * out leaves behind. SetUp puts a Japanese player and a master stamp into the store, Open shows
 * the dialog as the stack would, and the tests then read the live objects and the stored save side
 * by side. Most steps need frames to run first, because popups, closing and scene changes take
 * time.
 */
#include "playerdata/app/LanguageSelectDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

using Tarka::DataType::Language;

class LanguageSelectDialogTest : public playerdata_testing::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        Language::Current = "ja";
        TextManager::Instance().LoadFromFile("ja");
        // A player's earlier session left the save and a master stamp.
        UserSave& user = *UserManager::Instance().User;
        user.Profile->Language = "ja";
        ASSERT_TRUE(user.Save());
        // A stamp other than 0, so the tests can tell a kept stamp from a reset one. It is saved
        // as well, because the OK test later reads it back through a new instance.
        Tarka::Setting::MasterData::Instance().SetUpdatedAt(1234);
        ASSERT_TRUE(Tarka::Setting::MasterData::Instance().Save());
    }
    // As the home menu opens it.
    LanguageSelectDialog& Open() {
        auto& dialog = Stack().Open<LanguageSelectDialog>(
            Nimbel::UI::GlobalCanvas::Prefabs().LanguageSelectDialog,
            [](LanguageSelectDialog& opened) { opened.Show(Language::Current); });
        FinishAnimations();
        return dialog;
    }
    static std::string DialogPath(const std::string& button) {
        return ButtonPath("LanguageSelectDialog", button);
    }
    static std::string PopupPath(const std::string& button) { return ButtonPath("CommonPopupSmall", button); }
    static std::shared_ptr<UserSave> StoredUser() {
        // Loads a separate copy from the store, so a change made only to the user in memory does
        // not show here.
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }
};

TEST_F(LanguageSelectDialogTest, TheCurrentLanguagesButtonIsDisabledAndMarked) {
    for (const char* current : {"ja", "en"}) {
        SCOPED_TRACE(current);
        // The code goes straight to Show while Language::Current stays "ja", so the "en" pass
        // shows that the buttons follow the argument.
        auto& dialog = Stack().Open<LanguageSelectDialog>(
            Nimbel::UI::PrefabRegister().LanguageSelectDialog,
            [current](LanguageSelectDialog& opened) { opened.Show(current); });
        const auto& parts = dialog.GetParts();
        const bool japanese = std::string(current) == "ja";
        EXPECT_EQ(parts.jp->Interactable(), !japanese);
        EXPECT_EQ(parts.jpOn->ActiveSelf(), japanese);
        EXPECT_EQ(parts.en->Interactable(), japanese);
        EXPECT_EQ(parts.enOn->ActiveSelf(), !japanese);
        Stack().Clear();
        RunFrames(1);
    }
}

TEST_F(LanguageSelectDialogTest, CancelChangesNothingAndLeavesTheDialogOpen) {
    Open();
    ASSERT_TRUE(_input.ClickButton(DialogPath("English")));
    FinishAnimations();
    auto* popup = dynamic_cast<CommonPopup*>(Stack().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParts().title->GetText(), TextManager::Get("ui_lang_change_en"));
    EXPECT_EQ(popup->GetParts().bodyText->GetText(), TextManager::Get("ui_lang_change_en_body"));
    ASSERT_TRUE(_input.ClickButton(PopupPath("Cancel")));
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 1; }, 120));
    // The popup is gone by now; the further frames give a wrongly started change time to show.
    RunFrames(60);
    EXPECT_EQ(Language::Current, "ja");
    EXPECT_EQ(UserManager::Instance().User->Profile->Language, "ja");
    EXPECT_EQ(StoredUser()->Profile->Language, "ja");
    EXPECT_EQ(TextManager::Get("ui_cancel"), "キャンセル");
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 1234);
    EXPECT_FALSE(IsTransitioning());
    EXPECT_NE(dynamic_cast<LanguageSelectDialog*>(Stack().Top()), nullptr);
}

TEST_F(LanguageSelectDialogTest, OkSavesTheLanguageBeforeTheChangeReloadsTheTextsAndReturnsToTheTitle) {
    // Starts from the home scene, so arriving at "Title" in the end is a real change of scene.
    Manager().TransitionToHome(false);
    ASSERT_TRUE(FinishChange());
    Open();
    ASSERT_TRUE(_input.ClickButton(DialogPath("English")));
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(PopupPath("Ok")));
    // The moment the change begins, the save already holds the new language.
    ASSERT_TRUE(RunUntil([] { return IsTransitioning(); }, 120));
    EXPECT_EQ(StoredUser()->Profile->Language, "en");
    EXPECT_EQ(Language::Current, "en");
    EXPECT_EQ(TextManager::Get("ui_cancel"), "Cancel");
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0);
    // Drops the instance in memory, so the next one has to take its stamp from the store. SetUp
    // stored 1234 there, so reading 0 shows that the reset was written too and not just made in
    // memory.
    Tarka::Setting::MasterData::ResetInstance();
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0) << "stamp 0 was not written";
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(LanguageSelectDialogTest, TheCloseButtonTheBackKeyAndATapOutsideCloseIt) {
    for (const char* how : {"close", "back", "outside"}) {
        SCOPED_TRACE(how);
        Open();
        const std::string way = how;
        if (way == "close") {
            ASSERT_TRUE(_input.ClickButton(DialogPath("Close")));
        } else if (way == "back") {
            PressBack();
        } else {
            // A point near the corner, outside the window, so the tap lands on the background's
            // touch blocker.
            _input.Tap({40, 40});
        }
        EXPECT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
        // One more frame before the next pass opens the dialog anew.
        RunFrames(1);
    }
}

}  // namespace
