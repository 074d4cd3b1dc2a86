#pragma once

// A tutorial stage in the puzzle scene on the composed game: every folder's registration up to the
// tutorial, a live global canvas over a 1920 x 1080 screen at 160 dpi, an event system for taps, the
// tutorial's fixture master tables, the stages the app ships and a fresh player, saved once.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/device/Device.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/PuzzleView.h"
#include "tutorial/TutorialRegistration.h"
#include "tutorial/puzzle/TutorialPuzzleModel.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"
#include "tutorial/testing/TutorialTables.h"

namespace tutorial::testing {

class TutorialSceneFixture : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        options.folders = TutorialRegistration::Folders;
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Screen::SetDpi(160);
        Nimbel::Common::Device::RuntimeInitializeOnLoad();
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine::GameObject& events = engine.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(events);
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        TutorialTables::Install();
        User().Initialize();
        ASSERT_TRUE(User().Save());
        engine::Random::InitState(7);
        RunFrames(1);
    }

    // The change to the stage's row on its first level under that rule, as the tutorial's location
    // window starts it (a change of an unfinished tutorial); runs until the scene has taken over.
    void EnterStage(std::int32_t stageId, std::int32_t rule) {
        const auto row = Tarka::Setting::MasterData::Instance().Master().SpotStage->ByID(stageId);
        ASSERT_TRUE(row);
        Change().TransitionToPuzzle(stageId, row->file_ids.front(), row->target_count, row->limit_time,
                                    PuzzleModeType::Word, rule);
        ASSERT_TRUE(RunUntil([] { return !Change().IsTransitioning(); }, 600));
        ASSERT_EQ(ActiveScene(), "Puzzle");
    }
    // Runs through the opening until play has started.
    bool UntilPlaying(int maxFrames = 600) {
        return RunUntil([this] { return Game() && Game()->State() == PuzzleGameState::Playing; }, maxFrames);
    }

    PuzzlePresenter* Presenter() {
        engine::GameObject* root = Find(PuzzlePresenter::RootName);
        return root ? root->GetComponent<PuzzlePresenter>() : nullptr;
    }
    TutorialPuzzleModel* Game() {
        PuzzlePresenter* presenter = Presenter();
        return presenter ? dynamic_cast<TutorialPuzzleModel*>(presenter->TutorialModel()) : nullptr;
    }
    PuzzleView& View() { return *Presenter()->View(); }
    PuzzleUIView& Hud() { return *View().UI(); }
    engine::Camera& Camera() { return *View().GetParts().mainCamera; }

    // A player's tap on the middle of the item's place on the stage.
    void TapItem(std::int32_t itemId) {
        Tarka::PuzzleItem* item = View().GetPuzzleItem(itemId);
        ASSERT_TRUE(item) << "no item " << itemId;
        const engine::Vector2 world = item->RectInCamera().Center();
        const engine::Vector3 screen = Camera().WorldToScreenPoint({world.x, world.y, 0});
        input.Tap({screen.x, screen.y});
        RunFrames(1);
    }
    // Taps the button when it is on screen.
    bool TapButton(const engine::Ref<engine::Button>& button) {
        if (!button || !button->GetGameObject().ActiveInHierarchy()) return false;
        input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(button->GetGameObject())));
        RunFrames(1);
        return true;
    }
    void PressBack() {
        input.PressKey(engine::KeyCode::Escape);
        RunFrames(1);
    }

    // The window of that type on top of the global stack once its show has finished; null when none
    // comes within the frames.
    template <class T>
    T* Shown(int maxFrames = 300) {
        RunUntil(
            [] {
                auto* top = dynamic_cast<T*>(Stack().Top());
                auto* animation =
                    top ? top->GetGameObject().template GetComponent<Nimbel::UI::ViewAnimation>() : nullptr;
                return animation && !animation->IsRunningAnimation();
            },
            maxFrames);
        return dynamic_cast<T*>(Stack().Top());
    }
    // The tutorial popup shown now, after its texts' checks, closed by its button.
    void ClosePopup(const std::string& textKey, const std::string& buttonKey) {
        TutorialPuzzlePopup* popup = Shown<TutorialPuzzlePopup>();
        ASSERT_TRUE(popup) << "no popup " << textKey;
        EXPECT_EQ(popup->GetParts().text->GetText(), TextManager::Get(textKey));
        EXPECT_NE(popup->GetParts().text->GetText(), textKey);
        EXPECT_EQ(popup->GetParts().buttonText->GetText(), TextManager::Get(buttonKey));
        ASSERT_TRUE(TapButton(popup->GetParts().next));
        ASSERT_TRUE(
            RunUntil([popup] { return dynamic_cast<TutorialPuzzlePopup*>(Stack().Top()) != popup; }, 120));
    }
    // The bytes of the user save as the device holds them.
    static std::vector<std::uint8_t> SavedUser() { return engine::PersistentData::Read("us.pbs").data; }

    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static SceneTransitionManager& Change() { return SceneTransitionManager::Instance(); }
    std::string ActiveScene() { return GetEngine().GetScenes().ActiveSceneName(); }

    engine::testing::InputDriver input;
};

}  // namespace tutorial::testing
