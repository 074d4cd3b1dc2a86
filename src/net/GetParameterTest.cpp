/*
 * Checks the query text that GetParameter builds from integer and string entries, and its refusal
 * of a second entry under the same key. A table of cases fills a fresh parameter set through a
 * callable and compares the finished string exactly, so separators, the leading question mark and
 * the case of the hex digits all count. The duplicate test works on one set throughout, as it asks
 * what a refused entry leaves behind.
 */
#include "net/GetParameter.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tarka::Network {
namespace {

struct QueryCase {
    const char* name;
    // Takes the set by reference, so that a row can make several calls in a chosen order.
    std::function<void(GetParameter&)> fill;
    const char* expected;
};

TEST(GetParameterTest, BuildsTheQueryString) {
    const QueryCase cases[] = {
        {"empty set", [](GetParameter&) {}, ""},
        {"int", [](GetParameter& p) { p.AddInt("user_id", 1234); }, "?user_id=1234"},
        {"negative int", [](GetParameter& p) { p.AddInt("n", -7); }, "?n=-7"},
        {"space and slash", [](GetParameter& p) { p.AddString("q", "a b/c"); }, "?q=a+b%2fc"},
        {"entries in insertion order",
         [](GetParameter& p) {
             p.AddString("suffix", "ja");
             p.AddInt("b", 2);
             p.AddString("a", "x");
         },
         "?suffix=ja&b=2&a=x"},
        {"the 25 reserved marks", [](GetParameter& p) { p.AddString("v", "@&;:<>=?\"'/\\!#%+$,{}|^[]`"); },
         "?v=%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"unreserved marks stay", [](GetParameter& p) { p.AddString("v", "Az09-_.~()*"); }, "?v=Az09-_.~()*"},
        {"control bytes and DEL", [](GetParameter& p) { p.AddString("v", std::string("\t\n\x7f", 3)); },
         "?v=%09%0a%7f"},
        {"multibyte character over its UTF-8 bytes",
         [](GetParameter& p) { p.AddString("v", "\xe3\x81\x82"); }, "?v=%e3%81%82"},
        {"empty string value", [](GetParameter& p) { p.AddString("v", ""); }, "?v="},
        {"only a null string", [](GetParameter& p) { p.AddString("v", std::nullopt); }, "?"},
        {"null string still writes its separator",
         [](GetParameter& p) {
             // The null entry adds no text of its own but keeps its place between two separators,
             // which gives `a=1`, `&`, nothing, `&`, `c=3`.
             p.AddInt("a", 1);
             p.AddString("b", std::nullopt);
             p.AddInt("c", 3);
         },
         "?a=1&&c=3"},
        {"keys are written unchanged", [](GetParameter& p) { p.AddInt("a b", 1); }, "?a b=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetParameter parameters;
        c.fill(parameters);
        EXPECT_EQ(parameters.CreateQueryParameter(), c.expected);
    }
}

TEST(GetParameterTest, ADuplicateKeyIsRefusedWhateverItsKind) {
    GetParameter parameters;
    parameters.AddInt("user_id", 1);
    EXPECT_THROW(parameters.AddInt("user_id", 2), std::invalid_argument);
    EXPECT_THROW(parameters.AddString("user_id", "2"), std::invalid_argument);
    // Neither refused call may have changed the first value or left a separator behind.
    EXPECT_EQ(parameters.CreateQueryParameter(), "?user_id=1");
}

}  // namespace
}  // namespace Tarka::Network
