#pragma once

// The puzzle scene on the composed game: the folders' registrations up to the puzzle (its scene, its
// bundles from the bundle cache), a live global canvas over a 1920 x 1080 screen at 160 dpi, an event
// system for taps, the puzzle's fixture master tables and a fresh user past the tutorial.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/testing/ScreenDriver.h"
#include "assets/AssetsRegistration.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "masterdata/MasterData.h"
#include "masterdata/TutorialMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/app/testing/BareHomeScene.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/PuzzleRegistration.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageBackground.h"
#include "puzzle/StagePrefab.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/PuzzleView.h"
#include "puzzle/testing/FixtureTables.h"

namespace puzzle::testing {

// Stage templates of the test's own: the level its builder makes on a background of the given picture
// size (1920 x 1080 pixels unless set).
struct TestStageBundles final : IPuzzleBundles {
    std::function<std::unique_ptr<engine::GameObject>()> level;
    engine::Vector2 backgroundPixels{1920, 1080};

    std::function<void()> Retain(const AssetBundleInfo&) override { return nullptr; }
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string&, const std::string& name) override {
        if (name.starts_with("Level")) return level ? StagePrefab::Create(name, level) : nullptr;
        const engine::Vector2 pixels = backgroundPixels;
        return StagePrefab::Create(name, [pixels] {
            auto root = std::make_unique<engine::GameObject>("background");
            auto& renderer = root->AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(engine::Sprite::Make("bg", pixels.x, pixels.y));
            root->AddComponent<StageBackground>().SetRenderer(&renderer);
            return root;
        });
    }
};

class PuzzleSceneFixture : public playerdata_testing::GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.folders = PuzzleRegistration::Folders;
        options.canvas = Canvas{.texts = "en", .dpi = 160};
        GameFixture::SetUp();
        playerdata_testing::RegisterBareHome(GetEngine().GetScenes());
        // The stages the app ships, unless a test brings its own or asks for the bundle cache.
        cachedBundles = PuzzleServices::Bundles.Get();
        PuzzleServices::Bundles.Reset();
        FixtureTables::Install();
        User().Initialize();
        // A tutorial of one step, gone through.
        Tarka::Setting::MasterData::Instance().Master().Tutorial =
            std::make_shared<const Tarka::Setting::Datatable<TutorialMaster>>(
                Tarka::Setting::Datatable<TutorialMaster>::RowList{
                    std::make_shared<const TutorialMaster>(masterdata::testing::TutorialRow{.id = 1})});
        TutorialSave& tutorial = *User().Tutorial;
        tutorial.Init();
        tutorial.Next();
        ASSERT_TRUE(tutorial.IsFinished());
        engine::Random::InitState(7);
        RunFrames(1);
    }
    // The stage with the test's own targets and time on background 1 level 1.
    static TransitionParameter::Stage Stage(std::int32_t targets, std::int32_t seconds,
                                            PuzzleModeType mode = PuzzleModeType::Word) {
        TransitionParameter::Stage stage{.Id = 301,
                                         .LevelId = 1,
                                         .BackGroundId = 1,
                                         .PuzzleTargetCount = targets,
                                         .PuzzleLimitTime = seconds,
                                         .ModeType = mode};
        return stage;
    }
    // Plays the level the builder makes (nothing: the stages the app ships).
    void UseLevel(std::function<std::unique_ptr<engine::GameObject>()> level) {
        bundles.level = std::move(level);
        PuzzleServices::Bundles.Set(bundles);
    }
    // Opens the scene straight away, as a scene change's load does, and runs its first frames.
    void Enter(const TransitionParameter::Stage& stage) {
        TransitionParameter::Instance().StageData = stage;
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(PuzzlePresenter::SceneName));
        RunFrames(2);
    }
    // Runs through the opening until play has started.
    bool UntilPlaying(int maxFrames = 600) {
        return RunUntil([this] { return Model() && Model()->State() == PuzzleGameState::Playing; },
                        maxFrames);
    }

    PuzzlePresenter* Presenter() {
        engine::GameObject* root = Find(PuzzlePresenter::RootName);
        return root ? root->GetComponent<PuzzlePresenter>() : nullptr;
    }
    PuzzleModel* Model() {
        PuzzlePresenter* presenter = Presenter();
        return presenter ? presenter->Model() : nullptr;
    }
    PuzzleView& View() { return *Presenter()->View(); }
    PuzzleUIView& Hud() { return *View().UI(); }
    engine::Camera& Camera() { return *View().GetParts().mainCamera; }

    engine::Vector2 ScreenOf(engine::Vector2 world) {
        const engine::Vector3 screen = Camera().WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }
    // A player's tap on the stage at that world point.
    void TapWorld(engine::Vector2 world) { _input.Tap(ScreenOf(world)); }

    // Runs the action in the update step of one frame, where the game's reactions run.
    void InFrame(std::function<void()> action) {
        auto& engine = GetEngine();
        auto id = std::make_shared<engine::Engine::PhaseHandlerId>();
        *id = engine.AddPhaseHandler(engine::FramePhase::Update, [&engine, id, action = std::move(action)] {
            engine.RemovePhaseHandler(*id);
            action();
        });
        RunFrames(1);
    }

    std::string ActiveScene() { return GetEngine().GetScenes().ActiveSceneName(); }

    TestStageBundles bundles;
    // What the registration installed: the app's bundle cache.
    IPuzzleBundles* cachedBundles = nullptr;
};

}  // namespace puzzle::testing
