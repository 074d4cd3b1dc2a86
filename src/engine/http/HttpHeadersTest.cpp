#include "engine/http/HttpHeaders.h"

#include <gtest/gtest.h>

namespace engine::http {
namespace {

TEST(HttpHeadersTest, LooksUpNamesWithoutRegardToCaseAndKeepsEveryRepeatedValue) {
    HttpHeaders headers{{"Content-Type", "text/plain"},
                        {"set-cookie", "a=1"},
                        {"X-Empty", ""},
                        {"SET-COOKIE", "b=2; Path=/"},
                        {"Set-Cookie", "c=3"}};

    ASSERT_NE(headers.Find("content-TYPE"), nullptr);
    EXPECT_EQ(*headers.Find("content-TYPE"), "text/plain");
    EXPECT_EQ(*headers.Find("Set-Cookie"), "a=1");
    EXPECT_EQ(headers.GetAll("set-cookie"), (std::vector<std::string>{"a=1", "b=2; Path=/", "c=3"}));

    // Present with an empty value is not the same as absent.
    ASSERT_TRUE(headers.Contains("x-empty"));
    EXPECT_EQ(*headers.Find("x-empty"), "");
    EXPECT_FALSE(headers.Contains("X-Missing"));
    EXPECT_TRUE(headers.GetAll("X-Missing").empty());
    // A name that is only a prefix of another does not match it.
    EXPECT_FALSE(headers.Contains("Content"));
    EXPECT_FALSE(headers.Contains("Content-Type2"));
}

TEST(HttpHeadersTest, KeepsFieldsInTheOrderTheyWereAdded) {
    HttpHeaders headers;
    headers.Add("Zeta", "1");
    headers.Add("alpha", "2");
    headers.Add("Mid", "3");
    headers.Add("ALPHA", "4");

    std::vector<HttpHeaders::Field> expected{{"Zeta", "1"}, {"alpha", "2"}, {"Mid", "3"}, {"ALPHA", "4"}};
    EXPECT_EQ(headers.Fields(), expected);
}

}  // namespace
}  // namespace engine::http
