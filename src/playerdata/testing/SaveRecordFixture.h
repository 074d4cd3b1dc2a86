#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "masterdata/MasterData.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"

namespace playerdata::testing {

// The game's composition, and a master data instance whose tables a test fills row by row.
class SaveRecordFixture : public playerdata_testing::GameFixture {
protected:
    template <class T>
    static std::shared_ptr<const Tarka::Setting::Datatable<T>> Table(std::vector<T> rows) {
        return playerdata_testing::Table(std::move(rows));
    }

    static DataTableProperty& Master() { return playerdata_testing::Master(); }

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
