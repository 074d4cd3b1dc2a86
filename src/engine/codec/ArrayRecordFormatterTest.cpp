/*
 * Checks how records map to MessagePack arrays, by exact bytes when writing and by member values
 * when reading. Small record types, each with its own formatter, cover accessors, nullable
 * members, a hook after reading and a private map. The fixture registers them in one resolver, and
 * most reading cases start as JSON text that is converted to MessagePack and then deserialized.
 * The cases keep apart three starting points that are easily confused: a missing element, a nil
 * element and a nil record.
 */
#include "engine/codec/ArrayRecordFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/TableResolver.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

// Both members start at 100, not 0, so a test can tell a constructed record from one whose members
// were zeroed. One is a public field and the other is reached through a getter and setter, which
// covers both ways to name a member.
class Volumes {
public:
    std::int32_t effects = 100;
    std::int32_t Music() const { return _music; }
    void SetMusic(std::int32_t music) { _music = music; }

private:
    std::int32_t _music = 100;
};

class VolumesFormatter final : public ArrayRecordFormatter<Volumes> {
public:
    VolumesFormatter()
        : ArrayRecordFormatter({Field(&Volumes::effects),
                                Accessor<Volumes, std::int32_t>(&Volumes::Music, &Volumes::SetMusic)}) {}
};

struct Sub {
    std::int32_t n = 0;
};

class SubFormatter final : public ArrayRecordFormatter<Sub> {
public:
    SubFormatter() : ArrayRecordFormatter({Field(&Sub::n)}) {}
};

// Every member's constructor default differs from its type's zero value.
struct Profile {
    std::int32_t level = 5;
    std::optional<std::string> name = "guest";
    // Nullable and set by default, so reading a short array has to clear it and not merely leave
    // it alone.
    std::shared_ptr<Sub> sub = std::make_shared<Sub>(Sub{4});
    std::vector<std::int32_t> ids = {1};
    bool tutorial = true;
};

class ProfileFormatter final : public ArrayRecordFormatter<Profile> {
public:
    ProfileFormatter()
        : ArrayRecordFormatter({Field(&Profile::level), Field(&Profile::name), Field(&Profile::sub),
                                Field(&Profile::ids), Field(&Profile::tutorial)}) {}
};

// A record whose second member was added later and is created after reading an older form.
struct Versioned {
    std::int32_t savedVersion = 0;
    // Null after reading a one-element array, which is how the hook recognises the older form.
    std::shared_ptr<Sub> version;
    // Not in the formatter's member list, so reading leaves it at 0 and the hook's increments are
    // all it counts.
    int hookRuns = 0;  // not stored

    void OnAfterDeserialize() {
        ++hookRuns;
        // Filled only when null, so a stored version is kept.
        if (!version) version = std::make_shared<Sub>(Sub{savedVersion});
    }
};

class VersionedFormatter final : public ArrayRecordFormatter<Versioned> {
public:
    VersionedFormatter()
        : ArrayRecordFormatter({Field(&Versioned::savedVersion), Field(&Versioned::version)}) {}
};

// Counts kept in a private field, stored as a one-element array holding the map.
class Counts {
public:
    void Add(int id, int n) { _count[id] += n; }
    const OrderedMap<int, int>& Contents() const { return _count; }

private:
    // Lets the formatter take a pointer to the private `_count`.
    friend class CountsFormatter;
    OrderedMap<int, int> _count;
};

class CountsFormatter final : public ArrayRecordFormatter<Counts> {
public:
    CountsFormatter() : ArrayRecordFormatter({Field(&Counts::_count)}) {}
};

class ArrayRecordFormatterTest : public ::testing::Test {
protected:
    ArrayRecordFormatterTest() {
        auto records = std::make_shared<TableResolver>();
        records->Add<Volumes, VolumesFormatter>();
        records->Add<Sub, SubFormatter>();
        records->Add<Profile, ProfileFormatter>();
        records->Add<Versioned, VersionedFormatter>();
        records->Add<Counts, CountsFormatter>();
        // The resolver holds formatters for the records only; the ints, strings, lists and maps
        // inside them need no entry here.
        _options = std::make_shared<SerializerOptions>(records);
    }

    template <class T>
    T FromJson(const char* json) const {
        // The text becomes MessagePack bytes first, so these cases test the binary reader, not a
        // direct read of JSON.
        return Serializer::Deserialize<T>(JsonConverter::ToMessagePack(json), *_options);
    }
    template <class T>
    Bytes Write(const T& value) const {
        return Serializer::Serialize(value, *_options);
    }

    std::shared_ptr<SerializerOptions> _options;
};

TEST_F(ArrayRecordFormatterTest, WritesMembersInOrderInShortestForms) {
    // 0x92 opens an array of two, and 0x64 is 100 in a single byte.
    EXPECT_EQ(Write(Volumes{}), Hex({0x92, 0x64, 0x64}));
    Volumes loud;
    loud.effects = 200;
    loud.SetMusic(-100);
    // 200 is past the one-byte form's limit of 127 and takes 0xcc with one unsigned byte; -100 is
    // below its limit of -32 and takes 0xd0 with one signed byte, 0x9c.
    EXPECT_EQ(Write(loud), Hex({0x92, 0xcc, 0xc8, 0xd0, 0x9c}));
    // 0x95 opens five members: 5, a string of five bytes, the nested record as its own array [4],
    // the list [1] and true.
    EXPECT_EQ(Write(Profile{}),
              Hex({0x95, 0x05, 0xa5, 'g', 'u', 'e', 's', 't', 0x91, 0x04, 0x91, 0x01, 0xc3}));
    Profile empty;
    empty.name.reset();
    empty.sub.reset();
    // Empty nullable members are written as nil, 0xc0, and not left out, because leaving one out
    // would shift the members after it.
    EXPECT_EQ(Write(empty), Hex({0x95, 0x05, 0xc0, 0xc0, 0x91, 0x01, 0xc3}));
}

TEST_F(ArrayRecordFormatterTest, ShortAndLongFormsReadByPosition) {
    struct Case {
        const char* json;
        std::int32_t effects;
        std::int32_t music;
    };
    // Absent elements give 0 and not the constructor's 100. The last row has nested extras, which
    // must be skipped whole for the read to end in the right place.
    const Case cases[] = {
        {"[40, 0]", 40, 0},
        {"[40]", 40, 0},
        {"[]", 0, 0},
        {"[40, 60, 7]", 40, 60},
        {R"([40, 60, {"x": [1, [2, {}]]}, "extra", null])", 40, 60},
    };
    for (const Case& c : cases) {
        const Volumes v = FromJson<Volumes>(c.json);
        EXPECT_EQ(v.effects, c.effects) << c.json;
        EXPECT_EQ(v.Music(), c.music) << c.json;
    }
}

TEST_F(ArrayRecordFormatterTest, MissingMembersGetZeroValuesNotConstructorDefaults) {
    // With no elements at all, each value below comes from the zeroing step that runs before
    // elements are read.
    const Profile p = FromJson<Profile>("[]");
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.name, std::nullopt);
    EXPECT_EQ(p.sub, nullptr);
    EXPECT_TRUE(p.ids.empty());
    EXPECT_FALSE(p.tutorial);

    const Profile full = FromJson<Profile>(R"([9, "ann", [3], [7, 8], false])");
    EXPECT_EQ(full.name, "ann");
    ASSERT_NE(full.sub, nullptr);
    EXPECT_EQ(full.sub->n, 3);
    EXPECT_EQ(full.ids, (std::vector<std::int32_t>{7, 8}));
}

TEST_F(ArrayRecordFormatterTest, AfterReadHookAdaptsAnOlderForm) {
    // The one element sets savedVersion to 3; version stays null until the hook makes it from that
    // 3.
    const Versioned old = FromJson<Versioned>("[3]");
    EXPECT_EQ(old.hookRuns, 1);
    ASSERT_NE(old.version, nullptr);
    EXPECT_EQ(old.version->n, 3);

    const Versioned current = FromJson<Versioned>("[3, [9]]");
    // The hook runs for the current form as well, but finds version set and leaves its 9 in place.
    EXPECT_EQ(current.hookRuns, 1);
    EXPECT_EQ(current.version->n, 9);
}

TEST_F(ArrayRecordFormatterTest, NullableRecordsAndWrongKindsDecodeAsSpecified) {
    EXPECT_EQ(FromJson<std::shared_ptr<Volumes>>("null"), nullptr);
    EXPECT_EQ(Write(std::shared_ptr<Volumes>()), Hex({0xc0}));
    // In order: a map and a number in place of the array, then a string, a float, a nil, a value
    // one past the int32 maximum and a boolean in an int member. There is no conversion between
    // kinds, so even 40.0 is refused.
    const char* bad[] = {"{}", "5", R"(["40"])", "[40.0]", "[null]", "[2147483648]", "[1, true]"};
    for (const char* json : bad) EXPECT_THROW(FromJson<Volumes>(json), DecodeError) << json;
    EXPECT_THROW(FromJson<Profile>(R"([1, 2])"), DecodeError);        // a number in a string member
    EXPECT_THROW(FromJson<Profile>(R"([1, null, 5])"), DecodeError);  // a number in a record member
}

// A record held by value has no none: nil gives it as its constructor makes it, wherever it is held.
struct Holder {
    Volumes volumes;
    std::vector<Volumes> list;
    OrderedMap<int, Volumes> byId;
    std::shared_ptr<Volumes> optional;
};

class HolderFormatter final : public ArrayRecordFormatter<Holder> {
public:
    HolderFormatter()
        : ArrayRecordFormatter({Field(&Holder::volumes), Field(&Holder::list), Field(&Holder::byId),
                                Field(&Holder::optional)}) {}
};

TEST_F(ArrayRecordFormatterTest, NilWhereARecordIsHeldByValueReadsAsANewRecord) {
    // Holder is not in the fixture's resolver, so the test makes its own. The list, map and
    // pointer of Volumes work from the Volumes entry alone.
    auto records = std::make_shared<TableResolver>();
    records->Add<Volumes, VolumesFormatter>();
    records->Add<Holder, HolderFormatter>();
    const SerializerOptions options(records);
    auto read = [&](const char* json) {
        return Serializer::Deserialize<Holder>(JsonConverter::ToMessagePack(json), options);
    };

    // [nil, [[1, 2], nil], {7: nil}, nil]
    const Bytes stored = Hex({0x94, 0xc0, 0x92, 0x92, 0x01, 0x02, 0xc0, 0x81, 0x07, 0xc0, 0xc0});
    // Given as bytes because JSON object keys are strings and could not stand for the int key 7.
    const Holder held = Serializer::Deserialize<Holder>(stored, options);
    EXPECT_EQ(held.volumes.effects, 100);
    EXPECT_EQ(held.volumes.Music(), 100);
    ASSERT_EQ(held.list.size(), 2u);
    EXPECT_EQ(held.list[0].effects, 1);
    // The nil beside a stored [1, 2] gives a new record for that element only and does not shorten
    // the list.
    EXPECT_EQ(held.list[1].effects, 100);
    ASSERT_NE(held.byId.get(7), nullptr);
    EXPECT_EQ(held.byId.get(7)->Music(), 100);
    EXPECT_EQ(held.optional, nullptr);  // a nullable holder keeps nil as none

    // Missing gives the zero value of the member type: a by-value record as constructed, no list.
    const Holder missing = read("[]");
    // The zero value of a record type is the record as constructed, hence 100 here, while reading
    // "[]" as Volumes itself zeroes its int members.
    EXPECT_EQ(missing.volumes.effects, 100);
    EXPECT_TRUE(missing.list.empty());

    // A nil record returns before its members are zeroed, so the constructor's 100 stays.
    EXPECT_EQ(FromJson<Volumes>("null").effects, 100);
    // The inner array is the Volumes record and its nil stands for `effects`, so the rule for nil
    // records does not apply.
    EXPECT_THROW(read(R"([[null]])"), DecodeError);  // an int member still rejects nil
}

TEST_F(ArrayRecordFormatterTest, PrivateMapMemberKeepsOrderAndSkipsExtraElements) {
    Counts counts;
    counts.Add(7, 1);
    counts.Add(3, 2);
    // Adds to the existing key 7, making it 5, and must not move it behind 3.
    counts.Add(7, 4);
    const Bytes bytes = Write(counts);
    // One member, then a map of two entries in the order of first insertion: 7 to 5, 3 to 2.
    // Sorted keys would put 3 first.
    EXPECT_EQ(bytes, Hex({0x91, 0x82, 0x07, 0x05, 0x03, 0x02}));
    EXPECT_EQ(Serializer::Deserialize<Counts>(bytes, *_options).Contents(), counts.Contents());

    const Bytes longer = Hex({0x93, 0x81, 0x01, 0x02, 0x92, 0x01, 0x02, 0x03});  // [{1: 2}, [1, 2], 3]
    // The map is read from the first element; the array and the number after it are skipped.
    EXPECT_EQ(Serializer::Deserialize<Counts>(longer, *_options).Contents(), (OrderedMap<int, int>{{1, 2}}));
    EXPECT_THROW(FromJson<Counts>(R"([{"1": 2}])"), DecodeError);  // a string key in an int-keyed map
}

}  // namespace
}  // namespace engine::codec
