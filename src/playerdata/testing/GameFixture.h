#pragma once

// The game fixture: a fresh engine and data folder (EngineFixture) with the game composed on it as
// start-up composes it (GameSetUp), torn down and reset after each test. Higher folders' fixtures derive
// from it and set `options` (registerAbove) before SetUp.

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "devserver/DevServer.h"
#include "engine/testing/EngineFixture.h"
#include "playerdata/UserManager.h"
#include "playerdata/testing/GameSetUp.h"

namespace playerdata_testing {

class GameFixture : public engine::testing::EngineFixture {
protected:
    // What this test's game is composed with; a derived fixture sets it before SetUp.
    GameOptions options;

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

private:
    GameSetUp _game;
};

}  // namespace playerdata_testing
