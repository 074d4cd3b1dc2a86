/*
 * Checks how the player's record is stored, read back, set up, changed and backed up. Records are
 * compared through the encoded bytes of their members, which MemberBytes lists in stored order, so
 * the tests name a member by its position in that list. StoredArray and GrownRecord supply the
 * inputs: stored forms of a chosen length, and a record with data in it. Heart and MapSave stand
 * apart, since both can be null after reading until Initialize runs with complete master data.
 */
#include "playerdata/UserSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/text/Language.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/StoredForms.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

using engine::codec::Bytes;
using engine::codec::Serializer;
using playerdata_testing::FillMasterData;
using playerdata_testing::Master;

constexpr auto kRuby = static_cast<std::int32_t>(ItemType::Ruby);
constexpr auto kHeart = static_cast<std::int32_t>(ItemType::Heart);
constexpr auto kBooster = static_cast<std::int32_t>(ItemType::Booster);
constexpr auto kMaterial = static_cast<std::int32_t>(ItemType::Material);
constexpr auto kDeco = static_cast<std::int32_t>(ItemType::Deco);

class UserSaveTest : public playerdata_testing::GameFixture {
protected:
    // Each stored member's own bytes, in stored order; a nil for an absent one.
    static std::vector<Bytes> MemberBytes(const UserSave& user) {
        // The order of the calls below fixes the positions the tests use: Profile is 0, Heart 2,
        // Spot 4, MapSave 9, ManagedItem 10 and DailySpot 18. Moving a member here shifts the
        // literal numbers in the tests.
        std::vector<Bytes> out;
        auto add = [&](const auto& member) { out.push_back(Serializer::Serialize(member)); };
        add(user.Profile), add(user.SettingData), add(user.Heart), add(user.DroppedItem), add(user.Spot);
        add(user.Quest), add(user.Achievement), add(user.Challenge), add(user.ChallengeDaily);
        add(user.MapSave), add(user.ManagedItem), add(user.Shop), add(user.Character), add(user.PuzzleMode);
        add(user.DroppedRuby), add(user.ProductionDeco), add(user.Tutorial), add(user.Terms);
        add(user.DailySpot);
        return out;
    }

    // A stored array of `count` elements: the members of a new record, then nils past the 19th.
    static Bytes StoredArray(std::size_t count, const std::vector<std::size_t>& nilAt = {}) {
        const std::vector<Bytes> members = MemberBytes(UserSave());
        engine::codec::MessagePackWriter writer;
        writer.WriteArrayHeader(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The length test comes first, so members is not indexed beyond its end: with a count
            // of 20, position 19 becomes a nil. The header's count must equal the number of
            // elements written.
            const bool nil = i >= members.size() || std::find(nilAt.begin(), nilAt.end(), i) != nilAt.end();
            if (nil)
                writer.WriteNil();
            else
                writer.WriteRaw(members[i]);
        }
        return writer.Take();
    }

    // A record with every stored member away from what a new one holds.
    static UserSave GrownRecord() {
        UserSave user;
        user.UpdateUser(7, "pw");
        user.Profile->Xp = 120;
        user.SettingData->BackgroundMusicVolume = 40;
        user.Heart = std::make_shared<StaminaSave>(StaminaSave::Create(6, 600));
        user.DroppedItem->AddItem(ItemData(ItemType::Booster, 1, 2));
        user.Spot->AddSpot(101);
        user.Quest->AddClearedQuest(5);
        user.Achievement->OpenTreasure = 3;
        user.Challenge->SetReceiveReward(11);
        user.ChallengeDaily->UpdateOpenTrunk();
        user.MapSave = std::make_shared<MapSave>();
        MapEditData layout;
        layout.placedDecoList.emplace_back(3, TileCoordinate{4, 5}, true);
        user.MapSave->UpdateMapEditData(layout);
        user.ManagedItem->Add(kBooster, 2, 3);
        user.Shop->AddPackagePurchasedCount(9);
        user.Character->GetCharacter(4);
        user.PuzzleMode->SetTutorialShadowFinished(true);
        user.DroppedRuby->AddDrop(30, 7, 1704060000);
        user.ProductionDeco->AddProduction(2, 1000);
        user.Terms->TermsOfUseAgreement = true;
        user.DailySpot->Activate(8);
        return user;
    }
};

TEST_F(UserSaveTest, WritesNineteenMembersAndReadsThemBackWithoutTheRunOnlyState) {
    UserSave user = GrownRecord();
    // These three are not among the stored members. Each gets a value other than its default, so
    // the defaults found after reading show that the bytes left them out.
    user.Ruby.SetRuby(500);
    user.Initialized = true;
    user.SetIsHeaderAnimation(true);

    const Bytes bytes = Serializer::Serialize(user);
    ASSERT_GE(bytes.size(), 3u);
    // In MessagePack 0xdc opens an array whose length follows in two bytes, high byte first;
    // 0x0013 is 19. The short one-byte header ends at 15 elements.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), engine::testing::Hex({0xdc, 0x00, 0x13}));

    const UserSave read = Serializer::Deserialize<UserSave>(bytes);
    EXPECT_EQ(MemberBytes(read), MemberBytes(user));
    EXPECT_EQ(read.Ruby.GetTotal(), 0);
    EXPECT_FALSE(read.Initialized);
    // Starts as true, so the check passes only if subscribing hands over the current value at once
    // and that value is false.
    bool animation = true;
    auto subscription = read.HeaderAnimation().Subscribe([&](bool value) { animation = value; });
    EXPECT_FALSE(animation);
}

TEST_F(UserSaveTest, ShortLongAndNilFormsGiveNewMembersButNoHeartsOrTown) {
    const std::vector<Bytes> fresh = MemberBytes(UserSave());
    const Bytes nilBytes = engine::testing::Hex({0xc0});
    struct Case {
        const char* name;
        Bytes stored;
    };
    const Case cases[] = {
        {"empty array", StoredArray(0)},
        {"first five elements", StoredArray(5)},
        {"every member nil",
         StoredArray(19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})},
        {"twenty elements", StoredArray(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserSave read = Serializer::Deserialize<UserSave>(c.stored);
        const std::vector<Bytes> members = MemberBytes(read);
        for (std::size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE("member " + std::to_string(i));
            // Heart (2) and MapSave (9) are left for Initialize; every other member is a new record.
            EXPECT_EQ(members[i], i == 2 || i == 9 ? nilBytes : fresh[i]);
        }
    }
    // A stored twentieth element is skipped whole, whatever it holds.
    engine::codec::MessagePackWriter writer;
    // The header promises 20 elements: the 19 members and one nested array, which counts as a
    // single element although it holds two values.
    writer.WriteArrayHeader(20);
    for (const Bytes& member : MemberBytes(GrownRecord())) writer.WriteRaw(member);
    writer.WriteArrayHeader(2), writer.WriteInt(1), writer.WriteString("later");
    EXPECT_EQ(MemberBytes(Serializer::Deserialize<UserSave>(writer.Take())), MemberBytes(GrownRecord()));
    // A nil record loads as a new one through the store.
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<UserSave>>(nilBytes), nullptr);
}

TEST_F(UserSaveTest, AMemberThatDoesNotDecodeReadsAsNewAndCostsNothingElse) {
    const std::vector<Bytes> grown = MemberBytes(GrownRecord());
    const std::vector<Bytes> fresh = MemberBytes(UserSave());
    const Bytes nilBytes = engine::testing::Hex({0xc0});
    // The grown record's stored form with one element replaced.
    const auto storedWith = [&](std::size_t position, const Bytes& element) {
        engine::codec::MessagePackWriter writer;
        writer.WriteArrayHeader(grown.size());
        for (std::size_t i = 0; i < grown.size(); ++i) writer.WriteRaw(i == position ? element : grown[i]);
        return writer.Take();
    };
    // A later version's spot record whose progress holds a level as text.
    engine::codec::MessagePackWriter spots;
    // Encodes [{101: ["2", 3]}, [], []]. The text sits deep inside the element, so decoding fails
    // with part of it already read; the members after position 4 come back right only if the rest
    // is passed over.
    spots.WriteArrayHeader(3), spots.WriteMapHeader(1), spots.WriteInt(101);
    spots.WriteArrayHeader(2), spots.WriteString("2"), spots.WriteInt(3);
    spots.WriteArrayHeader(0), spots.WriteArrayHeader(0);

    struct Case {
        std::size_t position;
        Bytes element;
    };
    std::vector<Case> cases = {{10, playerdata_testing::ItemsWithAnOutOfRangeBooster()}, {4, spots.Take()}};
    // A value of the wrong kind at each position: a text where a record belongs.
    for (std::size_t i = 0; i < grown.size(); ++i)
        cases.push_back({i, Serializer::Serialize(std::string("x"))});
    for (const Case& c : cases) {
        SCOPED_TRACE("member " + std::to_string(c.position));
        engine::LogCapture log;
        const std::vector<Bytes> read =
            MemberBytes(Serializer::Deserialize<UserSave>(storedWith(c.position, c.element)));
        for (std::size_t i = 0; i < read.size(); ++i) {
            // Like a nil: a new record, none for Heart (2) and MapSave (9), which Initialize creates.
            const Bytes& expected = i != c.position ? grown[i] : i == 2 || i == 9 ? nilBytes : fresh[i];
            EXPECT_EQ(read[i], expected) << "member " << i;
        }
        // The space after the number matters: without it a message about member 10 would also pass
        // for member 1.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "member " + std::to_string(c.position) + " "));
    }

    // Bytes that are no whole value still fail the record: nothing tells where its members lie.
    Bytes cut = storedWith(0, grown[0]);
    // Replacing position 0 with its own bytes gives the grown record unchanged. Half of it still
    // starts with a header for 19 members, but the data ends before they do.
    cut.resize(cut.size() / 2);
    EXPECT_THROW(Serializer::Deserialize<UserSave>(cut), engine::codec::DecodeError);
    // A whole value fails too when it is not an array: the tolerance for a wrong kind applies to
    // members, not to the record around them.
    EXPECT_THROW(Serializer::Deserialize<UserSave>(Serializer::Serialize(std::string("x"))),
                 engine::codec::DecodeError);
}

TEST_F(UserSaveTest, InitializeWaitsForCompleteMasterDataAndRunsOnce) {
    UserSave user;
    // Master data is not filled yet, so nothing may be set up. Initialized stays false, which lets
    // the second call do the work.
    user.Initialize();
    EXPECT_FALSE(user.Initialized);
    EXPECT_EQ(user.Heart, nullptr);
    EXPECT_EQ(user.MapSave, nullptr);

    FillMasterData();
    user.Profile->Xp = 150;  // level 2: 6 hearts
    user.Initialize();
    ASSERT_TRUE(user.Initialized);
    ASSERT_NE(user.Heart, nullptr);
    ASSERT_NE(user.MapSave, nullptr);
    EXPECT_EQ(user.Profile->Level, 2);
    EXPECT_EQ(user.Heart->CalcCurrentStamina(), 6);
    EXPECT_TRUE(user.Heart->IsHeartMax());
    EXPECT_EQ(user.Heart->SecondsForRecover(), 600);
    EXPECT_EQ(user.Tutorial->TutorialId(), 1);

    // Once: a later call changes nothing, even with another level.
    user.Profile->Xp = 400;
    // Leaves 6 - 2 = 4 hearts. Experience of 400 is enough for level 3, so a second run would show
    // as a higher level and a larger maximum.
    user.Heart->Consume(2);
    user.Initialize();
    EXPECT_EQ(user.Profile->Level, 2);
    EXPECT_EQ(user.Heart->MaxStamina, 6);
    EXPECT_EQ(user.Heart->CalcCurrentStamina(), 4);
}

TEST_F(UserSaveTest, ALoadedRecordTakesTheNewMaximumAndKeepsItsHearts) {
    FillMasterData();
    UserSave stored;
    stored.Profile->Xp = 0;
    stored.Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 600));
    stored.Heart->Consume(3);
    stored.Profile->Xp = 350;  // reached level 3 (7 hearts) since the last run
    ASSERT_TRUE(stored.Save());

    auto loaded = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    // Taken before Initialize so the last checks can tell the two apart: loading leaves MapSave
    // null, and Initialize creates it.
    const auto map = loaded->MapSave;
    loaded->Initialize();
    EXPECT_EQ(loaded->Heart->MaxStamina, 7);
    // A higher maximum does not fill the hearts up: 2 of 5 becomes 2 of 7.
    EXPECT_EQ(loaded->Heart->CalcCurrentStamina(), 2);
    EXPECT_EQ(loaded->Heart->SecondsForRecover(), 600);
    EXPECT_EQ(map, nullptr);
    EXPECT_NE(loaded->MapSave, nullptr);
}

TEST_F(UserSaveTest, ItemCountsAtTheEndsOfTheIntegersStayThere) {
    // The least 32-bit integer has no positive counterpart: negating -2147483648 gives 2147483648,
    // one more than the type holds. Taking a count of kMin therefore checks that the result is
    // held at the limit and does not overflow.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    UserSave user;
    user.Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 600));

    // Taking the least number there is gives, up to what the heart record holds; the most empties it.
    user.ConsumeItem(kHeart, 0, kMin);
    EXPECT_EQ(user.GetItemCount(kHeart, 0), StaminaSave::kLimit);
    user.ConsumeItem(kHeart, 0, kMax);
    EXPECT_EQ(user.GetItemCount(kHeart, 0), 0);

    // 0 + 2147483648 is held at 2147483647, and adding 1 more leaves it there.
    user.ConsumeItem(kBooster, 1, kMin);
    EXPECT_EQ(user.GetItemCount(kBooster, 1), kMax);
    user.AddItem(kBooster, 1, 1);
    EXPECT_EQ(user.GetItemCount(kBooster, 1), kMax);
    // 0 - 2147483647 - 2 is one below the least integer and is held at -2147483648. A count in the
    // item store may thus go below zero, whereas hearts stop at 0.
    user.ConsumeItem(kMaterial, 4, kMax);
    user.ConsumeItem(kMaterial, 4, 2);
    EXPECT_EQ(user.GetItemCount(kMaterial, 4), kMin);

    // Counts a reply set at an end, with local changes beyond it.
    user.ManagedItem->Booster.AddCount(2, kMax);
    user.AddItem(kBooster, 2, 5);
    EXPECT_EQ(user.GetItemCount(kBooster, 2), kMax);
    user.ManagedItem->Material.AddCount(5, kMin);
    user.ConsumeItem(kMaterial, 5, 5);
    EXPECT_EQ(user.GetItemCount(kMaterial, 5), kMin);
    user.ManagedItem->Heart = kMax;
    user.ManagedItem->Consume(kHeart, 0, kMin);
    EXPECT_EQ(user.ManagedItem->GetCount(kHeart, 0), kMax);
    // The upload is keyed by kind and then by id, both as text, and must carry the held counts,
    // not wrapped sums.
    const auto upload = user.ManagedItem->ToDefinitionItem();
    EXPECT_EQ(upload->contents->at("2").at("0"), kMax);
    EXPECT_EQ(upload->contents->at("4").at("2"), kMax);
    EXPECT_EQ(upload->contents->at("5").at("5"), kMin);
}

TEST_F(UserSaveTest, ItemOperationsRouteByKind) {
    UserSave user;
    user.Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 600));
    user.Ruby.SetRuby(80);

    // Rubies are the server's: neither added nor taken here.
    user.AddItem(kRuby, 0, 50);
    user.ConsumeItem(kRuby, 0, 50);
    EXPECT_EQ(user.GetItemCount(kRuby, 0), 80);
    EXPECT_EQ(user.GetItemCount(ItemType::Ruby, 9), 80);

    // Hearts given as items go above the maximum; the id of a heart means nothing.
    user.AddItem(kHeart, 0, 3);
    // 5 + 3 = 8, although the maximum is 5. Taking 2 then leaves 6, with no cut back to the
    // maximum.
    EXPECT_EQ(user.GetItemCount(kHeart, 0), 8);
    EXPECT_EQ(user.GetItemCount(kHeart, 77), 8);
    user.ConsumeItem(ItemType::Heart, 0, 2);
    EXPECT_EQ(user.GetItemCount(kHeart, 5), 6);

    // The rest goes to the item store.
    user.AddItem(ItemData(ItemType::Booster, 3, 2));
    user.AddItem(ItemType::Material, 4, 5);
    user.ConsumeItem(kMaterial, 4, 1);
    EXPECT_EQ(user.GetBoosterCount(BoosterType::Lantern), 2);
    EXPECT_EQ(user.GetBoosterCount(BoosterType::Lantern), user.GetItemCount(kBooster, 3));
    EXPECT_EQ(user.ManagedItem->GetCount(kMaterial, 4), 4);
    // The master row names its item by the second and third arguments, kind and id. The 4 is the
    // amount to add, so booster 1 goes from 0 to 4.
    user.AddItem(ItemMaster(1, kBooster, 1), 4);
    EXPECT_EQ(user.GetBoosterCount(BoosterType::Hint), 4);

    // A count of 0 changes nothing, not even the store's modified flag.
    UserSave untouched;
    // Done on a record of its own, because the calls above have already changed the other's store.
    untouched.AddItem(kBooster, 1, 0);
    untouched.ConsumeItem(kBooster, 1, 0);
    EXPECT_FALSE(untouched.ManagedItem->Modified);

    // Wanting none is always enough.
    EXPECT_TRUE(user.HasEnoughItem(kMaterial, 999, 0));
    EXPECT_TRUE(user.HasEnoughItem(ItemData(ItemType::Booster, 3, 2)));
    EXPECT_FALSE(user.HasEnoughItem(ItemData(ItemType::Booster, 3, 3)));

    // The owned decorations are the store's own map.
    user.ManagedItem->Deco.AddCount(12, 2);
    // Compares addresses: the call returns a reference to the store's map and no copy, so later
    // changes to the store show through it.
    EXPECT_EQ(&user.GetDecoCount(), &user.ManagedItem->Deco.Contents());
    EXPECT_EQ(user.GetDecoCount().at(12), 2);
    EXPECT_EQ(user.GetItemCount(kDeco, 12), 2);
}

TEST_F(UserSaveTest, AValidUserHasAnIssuedIdAndAPassword) {
    UserSave user;
    EXPECT_FALSE(user.IsValidUser());
    user.UpdateUser(12, "");
    EXPECT_FALSE(user.IsValidUser());
    // The id is still 12 here, so only the password is missing. An absent password counts the same
    // as an empty one.
    user.Profile->Password.reset();
    EXPECT_FALSE(user.IsValidUser());
    user.UpdateUser(-1, "pw");
    EXPECT_FALSE(user.IsValidUser());
    user.UpdateUser(12, "pw");
    EXPECT_TRUE(user.IsValidUser());

    // Must be set before InitPlayer, which puts the current language into the profile.
    Tarka::DataType::Language::Current = "en";
    user.InitPlayer("Mira", 3);
    EXPECT_EQ(user.Profile->UserName, "Mira");
    EXPECT_EQ(user.Profile->Icon, 3);
    EXPECT_EQ(user.Profile->Language, "en");
    EXPECT_FALSE(UserSave::Exist()) << "nothing but Save writes the file";
}

TEST_F(UserSaveTest, TheBackupCarriesEverythingButThePassword) {
    UserSave user = GrownRecord();
    user.UpdateUser(7, "secret");
    const std::string backup = user.ToBackup();
    EXPECT_EQ(user.Profile->Password, "secret") << "the record itself keeps its password";

    const auto restored = UserSave::FromBackup(backup);
    EXPECT_EQ(restored->Profile->Id, 7);
    EXPECT_EQ(restored->Profile->Password, "");
    std::vector<Bytes> expected = MemberBytes(user);
    std::vector<Bytes> got = MemberBytes(*restored);
    // Position 0 is the profile, which holds the password and so must differ; the members after it
    // have to match byte for byte.
    EXPECT_EQ(std::vector<Bytes>(got.begin() + 1, got.end()),
              std::vector<Bytes>(expected.begin() + 1, expected.end()));

    for (const char* bad : {"not base64!", "aGVsbG8=", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(UserSave::FromBackup(bad), engine::codec::CodecError);
    }
}

TEST_F(UserSaveTest, LevelCapMaterialsAndThePreferredId) {
    FillMasterData();
    UserSave user;
    // 300 reaches the highest level of the test's master data. The later call with 299 lowers the
    // level again, so it follows the given total and does not only rise.
    user.Profile->UpdateLevelFromXp(300);
    EXPECT_TRUE(user.IsLevelMax());
    user.Profile->UpdateLevelFromXp(299);
    EXPECT_FALSE(user.IsLevelMax());

    // Swaps in three rows, two materials and one booster. AddAllMaterials picks rows by kind, so
    // materials 4 and 6 reach 99 and booster 1 stays at 0.
    Master().Item = playerdata_testing::Table<ItemMaster>(
        {ItemMaster(1, kMaterial, 4), ItemMaster(2, kBooster, 1), ItemMaster(3, kMaterial, 6)});
    user.AddAllMaterials();
    EXPECT_EQ(user.ManagedItem->GetCount(kMaterial, 4), 99);
    EXPECT_EQ(user.ManagedItem->GetCount(kMaterial, 6), 99);
    EXPECT_EQ(user.ManagedItem->GetCount(kBooster, 1), 0);
    // Nothing here calls Save, so finding the 99 in the store shows that AddAllMaterials saves the
    // record itself.
    EXPECT_EQ(Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave)
                  ->ManagedItem->GetCount(kMaterial, 6),
              99);

    EXPECT_EQ(UserSave::GetUserPrefsID(), 0);
    engine::Preferences::SetInt("user_id", 31);
    EXPECT_EQ(UserSave::GetUserPrefsID(), 31);
}

}  // namespace
