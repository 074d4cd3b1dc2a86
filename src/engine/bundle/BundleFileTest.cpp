/*
 * Checks that a bundle survives a round trip, that Decode refuses damaged or foreign bytes, and
 * where the rules for bundle names and hashes draw their lines. The refusal cases either alter the
 * bytes of a good bundle or are written field by field: Written supplies the writer, Head the
 * first three of the five elements, and OneSprite a sprite entry.
 */
#include "engine/bundle/BundleFile.h"

#include <gtest/gtest.h>

#include "engine/bundle/Hash128.h"
#include "engine/codec/MessagePackWriter.h"
#include "engine/testing/TestBundles.h"

namespace engine::bundle {
namespace {

using codec::MessagePackWriter;

TEST(BundleFileTest, KeepsEveryEntryThroughEncodeAndDecode) {
    const auto source = testing::TestBundle("deco")
                            .Sprite("deco_1", 8, 4, {0.5f, 0.0f}, 64)
                            .Sprite("deco_2", 2, 2)
                            .Template("tree", R"({"name":"Tree","children":[{"name":"Leaf"}]})")
                            .Contents();
    const BundleContents read = BundleFile::Decode(BundleFile::Encode(source));
    EXPECT_EQ(read.name, "deco");
    ASSERT_EQ(read.sprites.size(), 2u);
    EXPECT_EQ(read.sprites[0].name, "deco_1");
    // This pivot and the 64 below differ from the defaults of 0.5 and 100, so a field lost on the
    // way would show.
    EXPECT_EQ(read.sprites[0].pivot.y, 0.0f);
    EXPECT_EQ(read.sprites[0].pixelsPerUnit, 64.0f);
    EXPECT_EQ(read.sprites[0].png, source.sprites[0].png);
    EXPECT_EQ(read.sprites[1].name, "deco_2");
    ASSERT_EQ(read.templates.size(), 1u);
    EXPECT_EQ(read.templates[0].root, source.templates[0].root);
}

// A bundle file written field by field, so that each case breaks one thing.
std::vector<uint8_t> Written(const std::function<void(MessagePackWriter&)>& body) {
    MessagePackWriter writer;
    body(writer);
    return writer.Take();
}

// Announces five elements but writes three; the caller still owes the sprite list and the template
// list, in that order.
void Head(MessagePackWriter& w, std::string_view magic = "asset_bundle", int version = 1) {
    w.WriteArrayHeader(5);
    w.WriteString(magic);
    w.WriteInt(version);
    w.WriteString("deco");
}

// The three bytes are no PNG, which does not matter here: Decode stores a picture's bytes without
// looking into them.
void OneSprite(MessagePackWriter& w, std::string_view name, float ppu = 100) {
    w.WriteArrayHeader(5);
    w.WriteString(name);
    w.WriteFloat(0.5f);
    w.WriteFloat(0.5f);
    w.WriteFloat(ppu);
    w.WriteBinary(std::vector<uint8_t>{1, 2, 3});
}

TEST(BundleFileTest, RefusesBytesThatAreNotAWholeBundleOfThisFormat) {
    const auto good = testing::TestBundle("deco").Sprite("a").Bytes();
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"bytes after the bundle",
         [&] {
             auto bytes = good;
             // A MessagePack nil is a complete value in itself, so the bundle before it still
             // reads and only the check for the end of the data refuses it.
             bytes.push_back(0xc0);
             return bytes;
         }()},
        {"another format", Written([](auto& w) {
             Head(w, "something_else");
             // Two empty lists complete the five elements, so that the format's name is the one
             // thing wrong.
             w.WriteArrayHeader(0);
             w.WriteArrayHeader(0);
         })},
        {"a later version", Written([](auto& w) {
             Head(w, "asset_bundle", 2);
             w.WriteArrayHeader(0);
             w.WriteArrayHeader(0);
         })},
        {"a sprite named twice", Written([](auto& w) {
             Head(w);
             w.WriteArrayHeader(2);
             OneSprite(w, "a");
             OneSprite(w, "a");
             w.WriteArrayHeader(0);
         })},
        {"a sprite without a name", Written([](auto& w) {
             Head(w);
             w.WriteArrayHeader(1);
             OneSprite(w, "");
             w.WriteArrayHeader(0);
         })},
        {"a sprite of no pixels per unit", Written([](auto& w) {
             Head(w);
             w.WriteArrayHeader(1);
             OneSprite(w, "a", 0);
             w.WriteArrayHeader(0);
         })},
        {"a count past the limit", Written([](auto& w) {
             Head(w);
             // The header alone is enough: the count of 65537 is refused before an entry is read.
             w.WriteArrayHeader(BundleFile::MaxEntries + 1);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(BundleFile::Decode(c.bytes), BundleFormatError);
    }
}

TEST(BundleNameTest, OnlyOnePathSegmentOfPlainCharactersNamesABundle) {
    for (std::string_view name : {"deco", "spot_background_7", "icon-material.v2", "A_b-9"}) {
        EXPECT_TRUE(IsSafeBundleName(name)) << name;
    }
    for (std::string_view name : {"", ".", "..", "a/b", "a\\b", "../deco", "a b", "deco\n", "a:b"}) {
        EXPECT_FALSE(IsSafeBundleName(name)) << name;
    }
    EXPECT_TRUE(IsSafeBundleName(std::string(128, 'a')));
    EXPECT_FALSE(IsSafeBundleName(std::string(129, 'a')));
    // The explicit length keeps the zero byte in the name; built from the literal alone, the view
    // would end after "a", which is a good name.
    EXPECT_FALSE(IsSafeBundleName(std::string_view("a\0b", 3)));
}

TEST(Hash128Test, ReadsExactlyThirtyTwoHexDigitsAndWritesThemInLowerCase) {
    auto hash = Hash128::Parse("0123456789ABCDEFfedcba9876543210");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->ToString(), "0123456789abcdeffedcba9876543210");
    EXPECT_EQ(hash->Bytes()[0], 0x01);
    EXPECT_EQ(hash->Bytes()[15], 0x10);
    // In turn: no digits, 31 digits, 33 digits, then two texts of the right length with one
    // character, "g" or "-", that is no hexadecimal digit.
    for (std::string_view text : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                                  "0123456789abcdef0123456789abcdeg", "0123456789abcdef-123456789abcdef"}) {
        EXPECT_FALSE(Hash128::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace engine::bundle
