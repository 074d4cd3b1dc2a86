/*
 * Checks through JSON rows that the optional string columns of a location keep "no string" apart
 * from an empty string, in both directions.
 */
#include "masterdata/LocationMaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/codec/CodecError.h"
#include "masterdata/testing/MasterRowFixture.h"

namespace {

using Row = std::shared_ptr<const LocationMaster>;

class LocationMasterTest : public masterdata::testing::MasterRowFixture {};

TEST_F(LocationMasterTest, StringColumnsTellNoStringFromAnEmptyOne) {
    // A column left out reads as no string, yet it is written back as an explicit null.
    const Row missing = FromJson<Row>(R"({"id":2,"x":1250,"y":-300})");
    EXPECT_FALSE(missing->scenario_resource_id);
    EXPECT_FALSE(missing->scenario_text_id);
    EXPECT_EQ(ToJson(missing),
              R"({"id":2,"scenario_resource_id":null,"scenario_text_id":null,"x":1250,"y":-300})");

    const Row given = FromJson<Row>(R"({"id":3,"scenario_resource_id":"sc_3","scenario_text_id":""})");
    EXPECT_EQ(given->scenario_resource_id, "sc_3");
    // ASSERT stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(given->scenario_text_id);
    EXPECT_EQ(*given->scenario_text_id, "");
    EXPECT_FALSE(FromJson<Row>(R"({"id":3,"scenario_text_id":null})")->scenario_text_id);

    // A number or an array in a string column is refused, not converted.
    for (const char* json : {R"({"scenario_text_id":5})", R"({"scenario_text_id":["a"]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(FromJson<Row>(json), engine::codec::DecodeError);
    }
}

}  // namespace
