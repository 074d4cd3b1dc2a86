#pragma once

#include <stdexcept>

#include "engine/platform/PersistentData.h"
#include "engine/platform/ScratchFolder.h"
#include "playerdata/testing/GameSetUp.h"

// A fresh persistent folder with the game composed on it as start-up composes it (the shipped settings,
// every folder's registration, the default serializer chain), for as long as one benchmark runs.
class ScratchGame {
public:
    explicit ScratchGame(playerdata_testing::GameOptions options = {}) {
        if (!engine::PersistentData::SetRoot(_folder.Path()))
            throw std::runtime_error("cannot prepare the persistent folder");
        _game.Start(std::move(options));
    }
    ~ScratchGame() {
        _game.Stop();
        engine::PersistentData::Reset();
    }
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    devserver::DevServer* Server() { return _game.Server(); }

private:
    engine::ScratchFolder _folder;
    playerdata_testing::GameSetUp _game;
};
