/*
 * Sets up the process-wide engine for a scene benchmark, steps it frame by frame and resets it at
 * the end. The constructor clears the engine and platform before it installs the clock, data
 * folder, game, screen and lasting objects; the destructor stops the game before resetting what it
 * ran on. Since all of this is shared state, only one SceneGame may live at a time, and the static
 * frame helpers rely on it.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/device/Device.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/TimeZone.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "playerdata/testing/GameSetUp.h"
#include "puzzle/PuzzleRegistration.h"

// The engine on a manual clock, a scratch data folder and the game composed up to the puzzle, as the
// scene tests compose it.
class SceneGame {
public:
    SceneGame() {
        engine::TimeZone::Set("UTC");
        engine::Engine& engine = engine::Engine::Instance();
        engine.Reset();
        engine::ResetPlatform();
        _clock = std::make_shared<engine::ManualClock>(
            1.0 / 60.0, engine::SystemTime(std::chrono::seconds(1704067200)));  // 2024-01-01 UTC
        engine.GetTime().SetClock(_clock);
        if (!engine::PersistentData::SetRoot(_folder.Path()))
            throw std::runtime_error("cannot prepare the persistent folder");
        _game.Start({.folders = PuzzleRegistration::Folders});
        engine::Screen::SetSize(1920, 1080);
        engine::Screen::SetDpi(160);
        Nimbel::Common::Device::RuntimeInitializeOnLoad();
        TextManager::Instance().LoadFromFile("en");
        engine::GameObject& events = engine.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();
        // Benchmarks load their scenes after this set-up, so the event system and the canvas must
        // outlive a scene change.
        engine.DontDestroyOnLoad(events);
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
    }
    ~SceneGame() {
        _game.Stop();
        engine::Engine::Instance().Reset();
        engine::ResetPlatform();
    }
    SceneGame(const SceneGame&) = delete;
    SceneGame& operator=(const SceneGame&) = delete;

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Instance().Frame();
    }
    static bool FramesUntil(const std::function<bool()>& predicate, int maxFrames) {
        // The predicate is tested before each frame and once after the last, so a condition
        // already true costs no frame and one met by the final frame still counts.
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            engine::Engine::Instance().Frame();
        }
        return predicate();
    }

private:
    // Declared first so that it is destroyed last, after the game that was started on it.
    engine::ScratchFolder _folder;
    std::shared_ptr<engine::ManualClock> _clock;
    playerdata_testing::GameSetUp _game;
};

