#pragma once

// The game fixture: a fresh engine and data folder (EngineFixture) with the game composed on it as
// start-up composes it (GameSetUp), torn down and reset after each test. Higher folders' fixtures derive
// from it and set `options` (the folders they need) before SetUp.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#include "devserver/DevServer.h"
#include "engine/task/Task.h"
#include "engine/testing/EngineFixture.h"
#include "playerdata/UserManager.h"
#include "playerdata/testing/GameSetUp.h"

namespace playerdata_testing {

class GameFixture : public engine::testing::EngineFixture {
protected:
    // What this test's game is composed with; a derived fixture sets it before SetUp.
    GameOptions options;
    using Canvas = GameOptions::Canvas;

    void SetUp() override {
        EngineFixture::SetUp();
        _game.Start(std::move(options));
    }
    void TearDown() override {
        _game.Stop();
        EngineFixture::TearDown();
    }

    // The loaded user save; the first use loads the saves.
    static UserSave& User() { return *UserManager::Instance().User; }
    devserver::DevServer& Server() {
        if (!_game.Server()) throw std::logic_error("this fixture runs no stand-in server");
        return *_game.Server();
    }

    // Runs frames, with a little real time between them, until the predicate holds: for exchanges with the
    // stand-in server, which answers in real time.
    bool RunUntilServed(const std::function<bool()>& predicate, int maxFrames = 20000) {
        return RunUntil(
            [&] {
                if (predicate()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxFrames);
    }
    // Runs frames as RunUntilServed does until the task ends, and gives its result.
    template <class T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(RunUntilServed([&] { return task.IsCompleted(); })) << "the task did not end";
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }

private:
    GameSetUp _game;
};

}  // namespace playerdata_testing
