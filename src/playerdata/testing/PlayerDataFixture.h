#pragma once

// Test support for this folder on the game's composition: a loaded user save whose heart record is
// complete (5 hearts, 1800 s each) as the title leaves it, without master data; and, for the item sync,
// a live global canvas (for the connecting indicator) and the stand-in server with this test's account
// registered through the client so that its session cookie travels with every request.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "engine/platform/PersistentData.h"
#include "engine/task/Task.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/testing/RecordingClientHooks.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/GameFixture.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace playerdata_testing {

class PlayerDataFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        User().Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
    }

    // The heart record as the user save file holds it; null when there is no file or no record.
    static std::shared_ptr<StaminaSave> SavedHeart() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave)->Heart;
    }
    // The user save file's bytes, which every save changes (each has a new salt); empty without one.
    static std::vector<std::uint8_t> SavedBytes() {
        return UserSave::Exist() ? engine::PersistentData::Read(SaveName::UserSave).data
                                 : std::vector<std::uint8_t>();
    }
};

class ItemSyncFixture : public PlayerDataFixture {
protected:
    void SetUp() override {
        options.server = true;
        options.canvas = Canvas{.texts = "en"};
        PlayerDataFixture::SetUp();
        RunFrames(1);
        hooks = std::make_unique<Tarka::Network::testing::RecordingClientHooks>();

        auto client = Tarka::Network::NetworkClient::CreatePost(Tarka::Network::ApiName::AccountRegister);
        ASSERT_EQ(Await(client->Send()), Tarka::Network::NetworkClient::RequestResult::Success);
        auto account = client->DeserializeResponse<Tarka::Response::AccountRegister>();
        ASSERT_TRUE(account);
        userId = account->user_id;
        Server().ClearRequests();
    }
    void TearDown() override {
        hooks.reset();
        PlayerDataFixture::TearDown();
    }

    devserver::ItemLedger& Ledger() { return Server().Items(); }
    static int32_t Connecting() { return Nimbel::UI::GlobalCanvas::Instance()->ConnectingCount(); }

    std::unique_ptr<Tarka::Network::testing::RecordingClientHooks> hooks;
    int32_t userId = 0;
};

}  // namespace playerdata_testing
