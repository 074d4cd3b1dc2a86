#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/Crypto.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/EngineFixture.h"
#include "masterdata/DataTableResolver.h"
#include "masterdata/MasterData.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"

namespace masterdata::testing {

// A fresh persistent folder with a configured local store, no master data instance yet (the first Instance()
// reads this test's "mst.pbs").
class MasterDataFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AppSettings::Load();
        Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
        Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::MasterRows,
                                    MessagePack::Resolvers::DataTableResolver::Instance());
        Nimbel::ResolverChain::InstallDefaultOptions();
        Tarka::Setting::MasterData::ResetInstance();
    }
    void TearDown() override {
        Tarka::Setting::MasterData::ResetInstance();
        Nimbel::ResolverChain::Reset();
        Nimbel::LocalData::ResetConfiguration();
        EngineFixture::TearDown();
    }

    // The cache file of a table, named independently of the store's own naming.
    static std::string CachePath(std::string_view tableName) {
        return "master/" + engine::codec::Crypto::Md5Hex(engine::codec::AsBytes(tableName)) + ".pdt";
    }
    static bool CacheExists(std::string_view tableName) {
        return engine::PersistentData::Exists(CachePath(tableName));
    }
};

}  // namespace masterdata::testing
