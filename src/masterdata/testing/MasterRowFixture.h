#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "masterdata/DataTableResolver.h"

namespace masterdata::testing {

// Installs the master resolver as the default chain for the test, as start-up does, and removes it after.
class MasterRowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::codec::SerializerOptions::SetDefault(std::make_shared<engine::codec::SerializerOptions>(
            MessagePack::Resolvers::DataTableResolver::Instance()));
    }
    void TearDown() override { engine::codec::SerializerOptions::ResetDefault(); }

    template <class T>
    static T FromJson(std::string_view json) {
        return engine::codec::Serializer::Deserialize<T>(engine::codec::JsonConverter::ToMessagePack(json));
    }
    template <class T>
    static std::string ToJson(const T& value) {
        return engine::codec::JsonConverter::ToJson(engine::codec::Serializer::Serialize(value));
    }
};

}  // namespace masterdata::testing
