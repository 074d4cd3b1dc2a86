#include "masterdata/RemoteMasterData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/CodecError.h"
#include "masterdata/testing/MasterRowFixture.h"

namespace {

class RemoteMasterDataTest : public masterdata::testing::MasterRowFixture {};

TEST_F(RemoteMasterDataTest, CarriesOnlyTheMembersPresentAndSkipsOtherKeys) {
    const auto payload = FromJson<RemoteMasterData>(
        R"({"setting":"[{\"id\":1}]","Spot":"[]","future_table":{"rows":[1,2,{"a":null}]},"spot":"[{\"id\":4}]",)"
        R"("text_ja":"{\"k\":\"v\"}","banner":null})");
    EXPECT_EQ(payload.setting, R"([{"id":1}])");
    EXPECT_EQ(payload.spot, R"([{"id":4}])");
    EXPECT_EQ(payload.text_ja, R"({"k":"v"})");
    EXPECT_FALSE(payload.banner);
    EXPECT_FALSE(payload.spot_stage);
    EXPECT_FALSE(payload.tutorial);
    EXPECT_FALSE(payload.text_en);
}

TEST_F(RemoteMasterDataTest, WritesAll33KeysInPayloadOrder) {
    RemoteMasterData payload;
    payload.item = "[]";
    const std::string json = ToJson(payload);
    EXPECT_EQ(json.rfind(R"({"banner":null,"challenge":null,)", 0), 0u);
    EXPECT_NE(json.find(R"("icon":null,"item":"[]","location_effect":null)"), std::string::npos);
    EXPECT_NE(json.find(R"("tutorial":null,"text_en":null,"text_ja":null})"), std::string::npos);
    EXPECT_EQ(FromJson<RemoteMasterData>(json).item, "[]");
}

TEST_F(RemoteMasterDataTest, MemberThatIsNotAStringFailsTheWholeRecord) {
    for (const char* json : {R"({"spot":[{"id":1}]})", R"({"spot":"[]","item":5})", R"([])"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(FromJson<RemoteMasterData>(json), engine::codec::DecodeError);
    }
}

}  // namespace
