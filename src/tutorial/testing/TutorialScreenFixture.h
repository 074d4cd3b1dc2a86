#pragma once

// The windows of the home screen that a tutorial step opens, on the game's composition up to the
// tutorial: the stand-in server with this test's account (so that a test sees nothing was sent), a live
// global canvas with the kept managers, the built-in English texts, complete master data and a
// tutorial chain of three steps, 1 -> 2 -> 3, started and saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/testing/ScreenDriver.h"
#include "engine/core/Engine.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "tutorial/TutorialRegistration.h"

namespace tutorial::testing {

class TutorialScreenFixture : public playerdata_testing::ItemSyncFixture,
                              public Nimbel::UI::testing::ScreenDriver {
protected:
    using ScreenDriver::Top;

    void SetUp() override {
        options.folders = TutorialRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        using masterdata::testing::TutorialRow;
        playerdata_testing::Master().Tutorial = playerdata_testing::Table<TutorialMaster>(
            {TutorialRow{.id = 1, .next_id = 2, .tutorial_type = 1},
             TutorialRow{.id = 2, .next_id = 3, .tutorial_type = 1},
             TutorialRow{.id = 3, .next_id = 0, .tutorial_type = 99}});
        User().Tutorial->Init();
        ASSERT_TRUE(User().Save());
        GetEngine().DontDestroyOnLoad(*GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers));
        RunFrames(1);
        Server().ClearRequests();
    }

    // The user save as its file holds it; null without one.
    static std::shared_ptr<UserSave> Stored() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }
    // A player's tap on the middle of the object: for the buttons of list cells, whose paths are alike.
    void TapOn(const engine::Component& target) {
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(target.GetGameObject())));
        RunFrames(1);
    }
    static bool GuideShown(const UIGuide* guide) {
        return guide && guide->GetTransform().Find("Container")->GetGameObject().ActiveSelf();
    }
};

}  // namespace tutorial::testing
