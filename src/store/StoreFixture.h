#pragma once

// Test support for this folder: a fresh engine and persistent folder, a local-store key of the tests'
// own, and the default serializer chain installed.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/EngineFixture.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"

namespace store_testing {

// A key for tests only; the tests check that the store agrees with itself, never the shipped values.
inline constexpr std::string_view TestKeySettings = R"({
  "local_store_passphrase_table": "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
  "local_store_passphrase_multiplier": "6364136223846793005",
  "local_store_passphrase_xor": "1442695040888963407",
  "local_store_exchange_positions": "0,5,10,15",
  "local_store_max_file_bytes": "16777216"
})";

class StoreFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::AppSettings::LoadFromText(TestKeySettings));
        Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
        Nimbel::ResolverChain::InstallDefaultOptions();
    }
    void TearDown() override {
        Nimbel::LocalData::ResetConfiguration();
        Nimbel::ResolverChain::Reset();
        EngineFixture::TearDown();
    }

    static engine::codec::Bytes ReadFile(std::string_view name) {
        auto read = engine::PersistentData::Read(name);
        EXPECT_TRUE(read.status) << read.status.detail;
        return read.data;
    }
    static void WriteFile(std::string_view name, const engine::codec::Bytes& bytes) {
        auto status = engine::PersistentData::Write(name, bytes);
        ASSERT_TRUE(status) << status.detail;
    }
};

}  // namespace store_testing
