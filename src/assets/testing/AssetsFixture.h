#pragma once

// Test support for the asset bundles: the game composed as start-up composes it with the stand-in server
// as game server and delivery network on loopback, and a live global canvas (for the questions).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/testing/ScreenDriver.h"
#include "assets/AssetBundleCache.h"
#include "assets/AssetDelivery.h"
#include "assets/AssetsRegistration.h"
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
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/testing/GameFixture.h"

namespace assets_testing {

class AssetsFixture : public playerdata_testing::GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.server = true;
        options.settings = {{"asset_connect_timeout_seconds", 5},
                            {"asset_low_speed_bytes_per_second", 1024},
                            {"asset_low_speed_seconds", 5}};
        options.folders = AssetsRegistration::Folders;
        options.canvas = Canvas{.texts = "en"};
        GameFixture::SetUp();
        server = &Server();
        RunFrames(1);
    }
    // The saved bundle state the user manager holds.
    static AssetBundleSave& State() { return *UserManager::Instance().AssetBundle; }

    // Serves the bundles as the delivery network and hands their list to the saved state, as a login does.
    void Serve(const std::vector<bundler::BuiltBundle>& bundles, int32_t updatedAt = 1) {
        bundler::WriteDelivery(bundles, _delivery.Path(), updatedAt);
        ASSERT_TRUE(server->ServeDelivery(_delivery.Path()));
        served = bundles;
        State().UpdateManifestFromApiResponse(ServedList(updatedAt));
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
        State().AddDownloadedAssetBundle(
            *State().NewManifests().get(name),
            AssetBundleInfo(bundle.name, bundle.hash.ToString(), bundle.crc, bundle.dependency));
    }


    static bundler::BuiltBundle Bundle(const engine::testing::TestBundle& contents,
                                       std::vector<std::string> dependency = {}) {
        return bundler::FromContents(contents.Contents(), std::move(dependency));
    }

    // A bundle whose file is exactly `bytes` long: a template carries the padding.
    static bundler::BuiltBundle Sized(const std::string& name, std::size_t bytes) {
        int64_t pad = static_cast<int64_t>(bytes) - 64;
        for (int attempt = 0; attempt < 8; ++attempt) {
            engine::bundle::BundleContents contents;
            contents.name = name;
            contents.templates.push_back(
                {"pad", {{"name", "pad"}, {"note", std::string(static_cast<std::size_t>(pad), 'x')}}});
            bundler::BuiltBundle built = bundler::FromContents(contents);
            if (built.bytes.size() == bytes) return built;
            pad += static_cast<int64_t>(bytes) - static_cast<int64_t>(built.bytes.size());
        }
        throw std::logic_error("no padding gives that size");
    }

    // The file names the delivery network was asked for, in order.
    std::vector<std::string> DeliveryLog() const {
        std::vector<std::string> names;
        for (const auto& request : server->DeliveryRequests()) {
            names.push_back(request.path.substr(request.path.rfind('/') + 1));
        }
        return names;
    }

    devserver::DevServer* server = nullptr;
    std::vector<bundler::BuiltBundle> served;

private:
    engine::ScratchFolder _delivery;
};

}  // namespace assets_testing
