/*
 * Checks that SerializerGenerator travels as an array read by position: a default object writes 32
 * nulls, and decoding fills members by index.
 */
#include "masterdata/SerializerGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "masterdata/testing/MasterRowFixture.h"

namespace {

class SerializerGeneratorTest : public masterdata::testing::MasterRowFixture {};

// The first element gets no leading comma, so Nils(2) gives [null,null] and Nils(0) gives [].
std::string Nils(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) json += i ? ",null" : "null";
    return json + "]";
}

TEST_F(SerializerGeneratorTest, IsAnArrayOfTheTextMapAndTheRowLists) {
    EXPECT_EQ(ToJson(SerializerGenerator{}), Nils(32));

    // Element 1 is the banner list, element 31 the tutorial list; elements past 31 are skipped.
    std::string json = R"([{"a":"b"},[{"id":7}])";
    // Adds 29 nulls for indices 2 to 30, which puts the tutorial list at 31.
    for (int i = 2; i < 31; ++i) json += ",null";
    json += R"(,[{"id":9,"next_id":10}],"extra",[1]])";
    const auto decoded = FromJson<SerializerGenerator>(json);
    ASSERT_TRUE(decoded.text);
    EXPECT_EQ(*decoded.text->get("a"), "b");
    ASSERT_TRUE(decoded.banner);
    EXPECT_EQ(decoded.banner->at(0)->id, 7);
    ASSERT_TRUE(decoded.tutorial);
    EXPECT_EQ(decoded.tutorial->at(0)->next_id, 10);
    EXPECT_FALSE(decoded.spot);

    // An array shorter than 32 elements is accepted and leaves text unset.
    EXPECT_FALSE(FromJson<SerializerGenerator>("[]").text);
}

}  // namespace
