#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "masterdata/MasterData.h"
#include "masterdata/testing/MasterDataFixture.h"
#include "playerdata/GeneratedResolver.h"
#include "store/ResolverChain.h"

namespace playerdata::testing {

// A configured local store, the save records in the default serializer chain as start-up joins them,
// and a master data instance whose tables a test fills row by row.
class SaveRecordFixture : public masterdata::testing::MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::SaveRecords,
                                    MessagePack::Resolvers::GeneratedResolver::Instance());
        Nimbel::ResolverChain::InstallDefaultOptions();
    }

    template <class T>
    static std::shared_ptr<const Tarka::Setting::Datatable<T>> Table(std::vector<T> rows) {
        std::vector<std::shared_ptr<const T>> shared;
        for (T& row : rows) shared.push_back(std::make_shared<const T>(std::move(row)));
        return std::make_shared<const Tarka::Setting::Datatable<T>>(std::move(shared));
    }

    static DataTableProperty& Master() { return Tarka::Setting::MasterData::Instance().Master(); }

    template <class T>
    static engine::codec::Bytes Write(const T& value) {
        return engine::codec::Serializer::Serialize(value);
    }
    template <class T>
    static T Read(engine::codec::ByteSpan bytes) {
        return engine::codec::Serializer::Deserialize<T>(bytes);
    }
    // A stored form written as JSON text, for short and long forms that no record of ours writes.
    template <class T>
    static T FromJson(std::string_view json) {
        return Read<T>(engine::codec::JsonConverter::ToMessagePack(json));
    }
};

}  // namespace playerdata::testing
