#pragma once

// The town's map objects on the game fixture: the master rows they are placed by, an icon manager whose
// production and item pictures come from a bundle put straight into the bundle cache, the town's
// templates, and the live global canvas with the shipped English texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "assets/AssetBundleCache.h"
#include "assets/IconManager.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/testing/TestBundles.h"
#include "engine/world/Sprite.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "masterdata/ItemMaster.h"
#include "playerdata/testing/MasterTables.h"
#include "town/TownRegistration.h"
#include "town/testing/TownFixture.h"

namespace town::testing {

class TownObjectsFixture : public TownCanvasFixture {
protected:
    void SetUp() override {
        TownCanvasFixture::SetUp();
        engine::Random::InitState(7);
        TownRegistration::Register();
        const auto fixed = [](const char* name) { return engine::Sprite::Make(name, 8, 8); };
        icons = &GetEngine()
                     .CreateObject("Managers")
                     .AddComponent<IconManager>(
                         IconManager::Pictures{fixed("heart"), fixed("ruby"), fixed("ticket"), fixed("loupe"),
                                               fixed("clock"), fixed("lantern"), fixed("present"),
                                               fixed("treasure"), fixed("profile"), fixed("empty")});
    }
    // The bundles a test put into the cache go with it, so that the next test's bundles of the same
    // names are its own.
    void TearDown() override {
        TownRegistration::Reset();
        TownCanvasFixture::TearDown();
        Nimbel::AssetBundleCache::ResetInstance();
    }

    // Puts a bundle into the bundle cache as if it had been downloaded and loaded.
    static void AddBundle(const engine::testing::TestBundle& bundle) {
        Nimbel::AssetBundleCache::Instance().Add(
            bundle.Contents().name, engine::bundle::AssetBundle::FromContents(bundle.Contents()));
    }
    // The icon bundle with the named pictures, cached by the icon manager.
    void LoadIcons(const std::string& bundleName, const std::vector<std::string>& pictures) {
        engine::testing::TestBundle bundle(bundleName);
        for (const auto& picture : pictures) bundle.Sprite(picture);
        AddBundle(bundle);
        Await(icons->LoadIcon(bundleName));
    }
    template <class T>
    static auto Rows(std::vector<T> rows) {
        return playerdata_testing::Table(std::move(rows));
    }
    static std::string SpriteName(const std::shared_ptr<const engine::Sprite>& sprite) {
        return sprite ? sprite->name : "<none>";
    }

    IconManager* icons = nullptr;
};

}  // namespace town::testing
