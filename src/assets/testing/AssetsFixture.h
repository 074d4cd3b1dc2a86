#pragma once

// Test support for the asset bundles: a live global canvas (for the retry question), the stand-in server
// as game server and delivery network on loopback, the delivery client pointed at it, and a saved bundle
// state of the test's own in place of the user manager's.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/testing/GlobalCanvasFixture.h"
#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "assets/LoadedAssetBundleSave.h"
#include "bundler/Bundler.h"
#include "devserver/DemoDelivery.h"
#include "devserver/DevServer.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/PngImage.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/testing/TestBundles.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace assets_testing {

class AssetsFixture : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{
            .requestHashKey = std::string(playerdata_testing::TestRequestHashKey)});
        ASSERT_TRUE(server->Start());
        _setUp.Start(nlohmann::json({{"api_domain", server->BaseUrl()},
                                     {"asset_domain", server->AssetDomain()},
                                     {"asset_allow_plain_http", true},
                                     {"asset_connect_timeout_seconds", 5},
                                     {"asset_low_speed_bytes_per_second", 1024},
                                     {"asset_low_speed_seconds", 5}})
                         .dump());
        Tarka::Network::AppEnvironment::LoadFromSettings();
        Nimbel::AssetDelivery::LoadFromSettings();
        Nimbel::LoadedAssetBundleSave::Install([this]() -> AssetBundleSave& { return state; });
    }
    void TearDown() override {
        Tarka::Setting::MasterData::ResetInstance();
        engine::Resources::Reset();
        Nimbel::AssetBundleCache::ResetInstance();
        Nimbel::AssetDelivery::Shutdown();
        Nimbel::LoadedAssetBundleSave::Reset();
        server->Stop();
        _setUp.Stop();
        GlobalCanvasFixture::TearDown();
    }

    // Serves the bundles as the delivery network and hands their list to the saved state, as a login does.
    void Serve(const std::vector<bundler::BuiltBundle>& bundles, int32_t updatedAt = 1) {
        bundler::WriteDelivery(bundles, _delivery.Path(), updatedAt);
        ASSERT_TRUE(server->ServeDelivery(_delivery.Path()));
        served = bundles;
        state.UpdateManifestFromApiResponse(ServedList(updatedAt));
    }
    // The demo's bundles (tools/devserver/bundles).
    void ServeDemo() { Serve(bundler::BuildFolder(devserver::DemoBundleSource())); }

    Tarka::Definition::Asset ServedList(int32_t updatedAt = 1) const {
        Tarka::Definition::Asset asset;
        asset.values.emplace();
        for (const auto& bundle : served) asset.values->push_back(bundle.ListFileName());
        asset.updated_at = updatedAt;
        return asset;
    }
    const bundler::BuiltBundle& Served(const std::string& name) const {
        for (const auto& bundle : served) {
            if (bundle.name == name) return bundle;
        }
        throw std::out_of_range("no served bundle " + name);
    }
    // Records the served bundle as downloaded and stores it in the device cache, as a finished download
    // leaves it.
    void Downloaded(const std::string& name) {
        const auto& bundle = Served(name);
        ASSERT_EQ(engine::bundle::BundleCache::Store({bundle.name, bundle.hash}, bundle.crc, bundle.bytes),
                  engine::bundle::BundleResult::Success);
        state.AddDownloadedAssetBundle(
            *state.NewManifests().get(name),
            AssetBundleInfo(bundle.name, bundle.hash.ToString(), bundle.crc, bundle.dependency));
    }

    // A resources folder of this test's own whose "Tutorial" folder ships the named pictures (4 x 4).
    void ShipTutorialPictures(const std::vector<std::string>& names) {
        const auto folder = TempDir() / "resources" / "Tutorial";
        std::filesystem::create_directories(folder);
        for (const auto& name : names) {
            const auto png =
                engine::bundle::PngImage::Encode(engine::bundle::PngImage::Filled(4, 4, 9, 9, 9));
            std::ofstream(folder / (name + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        engine::Resources::SetRoot(TempDir() / "resources");
    }

    static bundler::BuiltBundle Bundle(const engine::testing::TestBundle& contents,
                                       std::vector<std::string> dependency = {}) {
        return bundler::FromContents(contents.Contents(), std::move(dependency));
    }

    // Runs frames, with a little real time between them for the loopback server, until the predicate holds.
    bool Until(const std::function<bool()>& done, int maxFrames = 20000) {
        return RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxFrames);
    }
    template <class T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); })) << "the task did not end";
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }

    // The file names the delivery network was asked for, in order.
    std::vector<std::string> DeliveryLog() const {
        std::vector<std::string> names;
        for (const auto& request : server->DeliveryRequests()) {
            names.push_back(request.path.substr(request.path.rfind('/') + 1));
        }
        return names;
    }

    std::unique_ptr<devserver::DevServer> server;
    AssetBundleSave state;
    std::vector<bundler::BuiltBundle> served;

private:
    playerdata_testing::PlayerDataSetUp _setUp;
    engine::ScratchFolder _delivery;
};

}  // namespace assets_testing
