#pragma once

// Test support for this folder: the settings, store key and serializer chain that start-up installs,
// this folder's registration, and a stand-in for the loaded user save that the next layer provides.
// ItemSyncFixture adds the live global canvas and the stand-in server with a registered account.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include "app/testing/GlobalCanvasFixture.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "engine/platform/AppSettings.h"
#include "engine/task/Task.h"
#include "engine/testing/EngineFixture.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/NetworkClient.h"
#include "net/NetworkTransport.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/NetworkSchemaResolver.h"
#include "net/testing/RecordingClientHooks.h"
#include "playerdata/LoadedUser.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/PlayerDataRegistration.h"
#include "playerdata/RubyProperty.h"
#include "playerdata/StaminaSave.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"
#include "store/SaveName.h"

namespace playerdata_testing {

// The request-hash key of TestSettings, which the stand-in server checks.
inline constexpr std::string_view TestRequestHashKey = "0123456789abcdef0123456789abcdef";

// Keys for tests only; the tests check that the records agree with themselves, never the shipped values.
inline constexpr std::string_view TestSettings = R"({
  "local_store_passphrase_table": "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
  "local_store_passphrase_multiplier": "6364136223846793005",
  "local_store_passphrase_xor": "1442695040888963407",
  "local_store_exchange_positions": "0,5,10,15",
  "local_store_max_file_bytes": "16777216",
  "heart_check_addend": "2654435761",
  "heart_check_multiplier": "2246822519",
  "dropped_ruby_check_amount_multiplier": "3266489917",
  "dropped_ruby_check_drop_group_multiplier": "668265263",
  "dropped_ruby_check_seed": "374761393",
  "api_domain": "https://api.example.test",
  "api_allow_plain_http": true,
  "request_hash_key": "0123456789abcdef0123456789abcdef",
  "notice_domain": "https://notice.example.test",
  "asset_domain": "https://cdn.example.test/asset/",
  "terms_of_use_url": "https://p.example.test/terms",
  "privacy_policy_url_ja": "https://p.example.test/ja",
  "privacy_policy_url_other": "https://p.example.test/en"
})";

// Stands in for the user manager's loaded user save: the records the item state reaches. Its save writes
// the heart record alone as the user save file, which is what the item state's own save changes.
class TestUser final : public LoadedUser {
public:
    RubyProperty Ruby;
    std::shared_ptr<StaminaSave> Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
    ManagedItem Items;
    int Saves = 0;

    RubyProperty& RubyTotal() override { return Ruby; }
    StaminaSave* HeartRecord() override { return Heart.get(); }
    ManagedItem& ItemStore() override { return Items; }
    Nimbel::SaveStatus Save() override {
        ++Saves;
        return Nimbel::LocalData::Save(Heart, SaveName::UserSave);
    }

    // The heart record as the user save file holds it; null when there is none.
    static std::shared_ptr<StaminaSave> SavedHeart() {
        return Nimbel::LocalData::Load<std::optional<std::shared_ptr<StaminaSave>>>(SaveName::UserSave)
            .value_or(nullptr);
    }
};

// What start-up installs for this folder, set up and torn down around each test.
class PlayerDataSetUp {
public:
    void Start(std::string_view overrides = "{}") {
        ASSERT_TRUE(engine::AppSettings::LoadFromText(TestSettings, overrides));
        Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
        PlayerDataRegistration::Register();
        Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::ServerMessages,
                                    MessagePack::Resolvers::NetworkSchemaResolver::Instance());
        Nimbel::ResolverChain::InstallDefaultOptions();
        user = std::make_unique<TestUser>();
        LoadedUser::Install([this]() -> LoadedUser& { return *user; });
    }
    void Stop() {
        PlayerDataRegistration::Reset();
        user.reset();
        Nimbel::ResolverChain::Reset();
        Nimbel::LocalData::ResetConfiguration();
        engine::AppSettings::Reset();
    }

    std::unique_ptr<TestUser> user;
};

class PlayerDataFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _setUp.Start();
    }
    void TearDown() override {
        _setUp.Stop();
        EngineFixture::TearDown();
    }

    TestUser& User() { return *_setUp.user; }

private:
    PlayerDataSetUp _setUp;
};

// A live global canvas (for the connecting indicator) and the stand-in server, with this test's account
// registered through the client so that its session cookie travels with every request.
class ItemSyncFixture : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        Tarka::Network::ApplicationStatus::Reset();
        server = std::make_unique<devserver::DevServer>(
            devserver::DevServer::Options{.requestHashKey = std::string(TestRequestHashKey)});
        ASSERT_TRUE(server->Start());
        _setUp.Start(R"({"api_domain": ")" + server->BaseUrl() + R"("})");
        Tarka::Network::AppEnvironment::LoadFromSettings();
        Tarka::Network::NetworkTransport::LoadFromSettings();
        hooks = std::make_unique<Tarka::Network::testing::RecordingClientHooks>();

        auto client = Tarka::Network::NetworkClient::CreatePost(Tarka::Network::ApiName::AccountRegister);
        ASSERT_EQ(Await(client->Send()), Tarka::Network::NetworkClient::RequestResult::Success);
        auto account = client->DeserializeResponse<Tarka::Response::AccountRegister>();
        ASSERT_TRUE(account);
        userId = account->user_id;
        server->ClearRequests();
    }
    void TearDown() override {
        hooks.reset();
        Tarka::Network::NetworkTransport::Shutdown();
        server->Stop();
        _setUp.Stop();
        Tarka::Network::ApplicationStatus::Reset();
        GlobalCanvasFixture::TearDown();
    }

    // Runs frames, with a little real time between them for the loopback server, until the task ends.
    template <class T>
    T Await(engine::Task<T> task) {
        const bool ended = RunUntil(
            [&] {
                if (task.IsCompleted()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000);
        EXPECT_TRUE(ended) << "the task did not end";
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }

    TestUser& User() { return *_setUp.user; }
    devserver::ItemLedger& Ledger() { return server->Items(); }
    static int32_t Connecting() { return Nimbel::UI::GlobalCanvas::Instance()->ConnectingCount(); }

    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<Tarka::Network::testing::RecordingClientHooks> hooks;
    int32_t userId = 0;

private:
    PlayerDataSetUp _setUp;
};

}  // namespace playerdata_testing
