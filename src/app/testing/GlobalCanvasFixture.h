#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/UIServices.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/stack/ViewAnimation.h"
#include "app/testing/ScreenDriver.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/EventSystem.h"

namespace Nimbel::UI::testing {

// A live global canvas from the shipped templates, an event system for taps and the shipped English texts,
// driven with the screen driver.
class GlobalCanvasFixture : public engine::testing::EngineFixture, public ScreenDriver {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UIServices::Slots().Reset();
        engine::Screen::SetSize(1920, 1080);
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        UITemplates::Register(engine.GetTemplates());
        RebuildCanvas();
    }
    // A fresh canvas in place of the current one, laid out for the screen as it is set now (the safe
    // area is read when the canvas wakes).
    void RebuildCanvas() {
        auto& engine = GetEngine();
        if (GlobalCanvas* older = GlobalCanvas::Instance()) engine.Destroy(older->GetGameObject());
        engine::GameObject* canvas = engine.Instantiate(UITemplates::GlobalCanvas);
        engine.DontDestroyOnLoad(*canvas);
        RunFrames(1);
    }
    void TearDown() override {
        UIServices::Slots().Reset();
        EngineFixture::TearDown();
    }

    // Runs the action in the update step of one frame, where screens call the canvas.
    void InFrame(std::function<void()> action) {
        auto& engine = GetEngine();
        std::shared_ptr<engine::Engine::PhaseHandlerId> id =
            std::make_shared<engine::Engine::PhaseHandlerId>();
        *id = engine.AddPhaseHandler(engine::FramePhase::Update, [&engine, id, action = std::move(action)] {
            engine.RemovePhaseHandler(*id);
            action();
        });
        RunFrames(1);
    }
};

}  // namespace Nimbel::UI::testing
