// The stored forms of the records that live in the user save and beside it: exact bytes both ways, and
// what a longer, shorter or nil-holding stored form reads as.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/shop/ShopSave.h"
#include "playerdata/social/ProfileSave.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "playerdata/title/NotificationSave.h"
#include "playerdata/title/TermsSave.h"
#include "playerdata/title/VersionSave.h"
#include "playerdata/town/MapSave.h"
#include "playerdata/town/ProductionDecoSave.h"
#include "playerdata/tutorial/TutorialSave.h"

namespace {

using engine::codec::Bytes;
using engine::codec::ByteSpan;
using engine::testing::Hex;

// Adds a table row for the exact-byte test. Case and Fresh wrap a record type in two functions
// that deal only in bytes, so records of unrelated types fit in one vector and one loop checks
// them all. The other tests call Read, Write and FromJson directly.
class SaveRecordFormsTest : public playerdata::testing::SaveRecordFixture {
protected:
    // One row of the table. The record's type does not appear in it, since Case fixes the type
    // inside the two functions.
    struct Form {
        const char* name;
        Bytes bytes;
        std::function<Bytes()> write;          // the record built in code, written
        std::function<Bytes(ByteSpan)> again;  // the bytes read as the record and written back
    };

    // The record type has to be written out at the call, as in Case<SpotSave>(...): a lambda is
    // not itself a std::function, so T cannot be deduced from make.
    template <class T>
    static Form Case(const char* name, Bytes bytes, std::function<T()> make) {
        // make is kept and runs only when the loop calls write, which builds a new record on each
        // call.
        return {name, std::move(bytes), [make] { return Write(make()); },
                [](ByteSpan stored) { return Write(Read<T>(stored)); }};
    }
    // A row for a record as its constructor leaves it. That need not be what an empty stored array
    // reads as: a new profile has the id -1 (0xff), while [] gives 0.
    template <class T>
    static Form Fresh(const char* name, Bytes bytes) {
        return Case<T>(name, std::move(bytes), [] { return T{}; });
    }
};

// Pins the stored form, so that a change in the order, number or width of members fails here and
// not on a player's existing save. In the bytes, 0x93 opens an array of 3, 0x81 a map of 1 pair
// and 0xa4 a string of 4 bytes; 0xc0 is nil, 0xc2 false and 0xc3 true.
TEST_F(SaveRecordFormsTest, EachRecordWritesAndReadsItsExactBytes) {
    const std::vector<Form> forms =
        {
            Fresh<SpotSave>("new spots", Hex({0x93, 0x80, 0x90, 0x90})),
            Case<SpotSave>("spot 101 at level 2 with 3 plays, new",
                           Hex({0x93, 0x81, 0x65, 0x92, 0x02, 0x03, 0x91, 0x65, 0x90}),
                           [] {
                               // AddSpot enters 101 in the map and in the list of new spots, which
                               // is why 0x65 occurs twice. The level is then set to 2 and the loop
                               // counts 3 plays, giving [{101: [2, 3]}, [101], []].
                               SpotSave spot;
                               spot.AddSpot(101);
                               spot.SetSpotLevel(101, 2);
                               for (int i = 0; i < 3; ++i) spot.AddPlayCount(101);
                               return spot;
                           }),
            Fresh<PuzzleModeSave>("new puzzle modes", Hex({0x93, 0xc2, 0xc2, 0x90})),
            Case<PuzzleModeSave>("silhouette met, spot 5 in shadow",
                                 Hex({0x93, 0xc3, 0xc2, 0x91, 0x92, 0x05, 0x03}),
                                 [] {
                                     // The result is [true, false, [[5, 3]]], with 3 as the stored
                                     // number of the shadow mode. Giving a spot a mode does not
                                     // mark any tutorial as finished, so the second flag stays
                                     // false.
                                     PuzzleModeSave modes;
                                     modes.SetTutorialFinish(PuzzleModeType::Silhouette);
                                     modes.SetPuzzleMode(5, PuzzleModeType::Shadow);
                                     return modes;
                                 }),
            Fresh<NotificationSave>("new notices", Hex({0x92, 0x90, 0x92, 0x00, 0x00})),
            Case<NotificationSave::NotificationData>("a notice", Hex({0x92, 0x02, 0xa2, 'o', 'k'}),
                                                     [] {
                                                         return NotificationSave::NotificationData{2, "ok"};
                                                     }),
            Case<NotificationSave::NotificationData>(
                "a notice without text", Hex({0x92, 0x01, 0xc0}),
                [] {
                    // A missing text is stored as nil and keeps its place, so the array still has
                    // 2 elements.
                    return NotificationSave::NotificationData{1, std::nullopt};
                }),
            Case<NotificationSave::NewsData>("news times",
                                             Hex({0x92, 0xce, 0x65, 0x55, 0x42, 0x80, 0xcd, 0x03, 0xe8}),
                                             [] {
                                                 // The width follows the value: 1700086400 is
                                                 // 0x65554280 and takes four bytes after 0xce, while
                                                 // 1000 is 0x03e8 and takes two after 0xcd.
                                                 return NotificationSave::NewsData{1700086400, 1000};
                                             }),
            Fresh<TermsSave>("terms not agreed", Hex({0x91, 0xc2})),
            Case<TermsSave>("terms agreed", Hex({0x91, 0xc3}), [] { return TermsSave{true}; }),
            Fresh<VersionSave>("new version", Hex({0x92, 0xa0, 0xc2})),
            Case<VersionSave>("version 1.0.3 due for the icon repair",
                              Hex({0x92, 0xa5, '1', '.', '0', '.', '3', 0xc3}),
                              [] {
                                  return VersionSave{"1.0.3", true};
                              }),
            Fresh<AssetBundleSave>("new bundle state", Hex({0x93, 0x80, 0x00, 0x80})),
            // [{"deco": {"name": "deco", "asset_hash": "01", "crc": 300, "dependency": []}}, 7, {}]: the
            // downloaded record is a map inside the array.
            Case<AssetBundleSave>(
                "a bundle state with one download",
                Hex({0x93, 0x81, 0xa4, 'd', 'e',  'c', 'o', 0x84, 0xa4, 'n',  'a',  'm',  'e', 0xa4,
                     'd',  'e',  'c',  'o', 0xaa, 'a', 's', 's',  'e',  't',  '_',  'h',  'a', 's',
                     'h',  0xa2, '0',  '1', 0xa3, 'c', 'r', 'c',  0xcd, 0x01, 0x2c, 0xaa, 'd', 'e',
                     'p',  'e',  'n',  'd', 'e',  'n', 'c', 'y',  0x90, 0x07, 0x80}),
                [] {
                    AssetBundleSave state;
                    // The download is filed under the bundle's name, deco, and its checksum 300 is
                    // stored as 0x012c.
                    state.AddDownloadedAssetBundle(AssetBundleManifestInfo("deco-01-x"),
                                                   AssetBundleInfo("deco", "01", 300, {}));
                    Tarka::Definition::Asset asset;
                    asset.updated_at = 7;
                    // An answer that carries only a time sets the second element to 7. The
                    // download stays and the third element remains an empty map.
                    state.UpdateManifestFromApiResponse(asset);
                    return state;
                }),
            Case<AssetBundleInfo>(
                "a bundle manifest",
                Hex({0x84, 0xa4, 'n', 'a', 'm', 'e', 0xa4, 'd', 'e', 'c',  'o', 0xaa, 'a',  's',  's',  'e',
                     't',  '_',  'h', 'a', 's', 'h', 0xa2, '0', '1', 0xa3, 'c', 'r',  'c',  0xcd, 0x01, 0x2c,
                     0xaa, 'd',  'e', 'p', 'e', 'n', 'd',  'e', 'n', 'c',  'y', 0x91, 0xa1, 'a'}),
                [] { return AssetBundleInfo("deco", "01", 300, {"a"}); }),
            Case<AssetBundleManifestInfo>("a listed bundle", Hex({0x91, 0xa6, 'd', 'e', 'c', 'o', '-', '1'}),
                                          [] { return AssetBundleManifestInfo("deco-1"); }),
            Fresh<AssetBundleSizeList>("new size list", Hex({0x91, 0x80})),
            Fresh<MapSave>("new town", Hex({0x91, 0x92, 0x90, 0x80})),
            Fresh<MapEditData>("empty layout", Hex({0x92, 0x90, 0x80})),
            Case<DecoData>(
                "deco 5 mirrored at (3, -2)",
                Hex({0x93, 0x05, 0x92, 0xd2, 0x00, 0x00, 0x00, 0x03, 0xd2, 0xff, 0xff, 0xff, 0xfe, 0xc3}),
                [] {
                    // Coordinates have a fixed width: 3 is written as 0xd2 and four bytes although
                    // one byte would hold it, and -2 becomes 0xfffffffe. The id 5 uses the short
                    // form, so the two kinds of integer are not interchangeable here.
                    return DecoData(5, {3, -2}, true);
                }),
            Case<
                MapEditData>("location 7 with its own image", Hex({0x92, 0x90, 0x81, 0x07, 0x92, 0x07, 0x00}),
                             [] {
                                 MapEditData layout;
                                 // The location id is stored twice, as the map key and as the
                                 // first element of its record: {7: [7, 0]}. Skin 0 is stored like
                                 // any other choice and not left out.
                                 layout.SetLocationSkin(7, 0);
                                 return layout;
                             }),
            Fresh<ProductionDecoSave>("no production decos", Hex({0x91, 0x80})),
            Case<ProductionDecoData>("production 3",
                                     Hex({0x92, 0xd2, 0x00, 0x00, 0x00, 0x03, 0xd3, 0x08, 0xdc, 0x00, 0x00,
                                          0x00, 0x00, 0x00, 0x00}),
                                     [] { return ProductionDecoData(3, 0x08dc000000000000); }),
            Fresh<AchievementSave>(
                "new counters", Hex({0x9f, 0x91, 0x80, 0x00, 0x91, 0x80, 0x91, 0x80, 0xc2, 0x91, 0x80, 0xc2,
                                     0xc2, 0xc0, 0x91, 0x80, 0x91, 0x80, 0x00, 0x91, 0x80, 0xc2, 0x00})),
            Case<AchievementSave::
                     AchievementDictionary>("clears of spot 12 at level 3", Hex({0x91, 0x81, 0x0c, 0x91, 0x81, 0x03, 0x02}),
                                            [] {
                                                // Two clears nest as [{12: [{3: 2}]}]: the outer map
                                                // goes by the first argument, the inner one by the
                                                // second, and the last number is the count.
                                                AchievementSave::AchievementDictionary clears;
                                                clears.IncrementCount(12, 3);
                                                clears.IncrementCount(12, 3);
                                                return clears;
                                            }),
            Fresh<ChallengeSave>("no total challenges", Hex({0x91, 0x90})),
            Case<ChallengeSave::ChallengeData>("a received challenge", Hex({0x92, 0x0c, 0xc3}),
                                               [] {
                                                   return ChallengeSave::ChallengeData{12, true};
                                               }),
            Fresh<ChallengeDailySave>("no daily challenges", Hex({0x94, 0x90, 0x00, 0x90, 0x00})),
            Case<ChallengeDailyProgress>("a slot", Hex({0x96, 0x07, 0x65, 0x00, 0x02, 0xc2, 0xc2}),
                                         [] { return ChallengeDailyProgress(7, 101, 2); }),
            Fresh<ChallengeDailyReward>("a daily reward", Hex({0x93, 0x00, 0x00, 0x00})),
            Fresh<QuestSave>("no quests", Hex({0x92, 0x90, 0x90})),
            Fresh<CharacterSave>("no residents", Hex({0x91, 0x80})),
            Case<CharacterSaveData>("resident 4", Hex({0x93, 0x04, 0x02, 0x06}),
                                    [] { return CharacterSaveData(4, 2, 6); }),
            Fresh<DailySpotSave>("new daily spot", Hex({0x96, 0xff, 0xc2, 0x00, 0x00, 0x00, 0xc2})),
            Fresh<ShopSave>("new shop", Hex({0x94, 0x90, 0x80, 0x80, 0x00})),
            Fresh<ProfileSave>("new profile",
                               Hex({0x9c, 0xa0, 0xff, 0xa0, 0x00, 0xa6, 'B',  'r',  'u',  'm', 'e',
                                    'l',  0xa0, 0xa0, 0x00, 0x01, 0x00, 0xc2, 0x92, 0xa0, 0xc2})),
            Fresh<TutorialSave>("new tutorial", Hex({0x92, 0x00, 0xc2})),
        };
    // Both checks are needed. A reader and a writer that swapped the same two members would still
    // return the bytes unchanged, and only the record built in code would show the swap.
    for (const Form& form : forms) {
        EXPECT_EQ(form.write(), form.bytes) << form.name;
        EXPECT_EQ(form.again(form.bytes), form.bytes) << form.name;
    }
}

// A save with more members than the record knows must still load, with the known members in their
// places. Skipping has to pass over a whole value, nested arrays included, or the reader would
// stop inside it and take the next value from the wrong place.
TEST_F(SaveRecordFormsTest, ElementsPastTheKnownOnesAreSkipped) {
    // Each stored form carries one element more than the record knows, holding a nested value.
    EXPECT_EQ(FromJson<SpotSave>("[{}, [7], [4], [1, [2]]]").ScenarioDisplayedLocationList(),
              std::vector<int32_t>{4});
    // 2 and 3 keep their places as level and play count, and the 9 is dropped.
    EXPECT_EQ(FromJson<SpotSave::Progress>("[2, 3, 9]"), SpotSave::Progress(2, 3));
    EXPECT_EQ(FromJson<PuzzleModeSave>("[true, false, [], true]").TutorialSilhouetteFinished(), true);
    EXPECT_EQ(FromJson<TermsSave>("[true, false]").TermsOfUseAgreement, true);
    EXPECT_EQ(FromJson<VersionSave>(R"(["1.0", true, "x"])"), (VersionSave{"1.0", true}));
    // Both levels run over here: the news drops its 7 and the save drops its 1.
    EXPECT_EQ(FromJson<NotificationSave>("[[], [5, 6, 7], 1]").News(), (NotificationSave::NewsData{5, 6}));
    EXPECT_EQ(FromJson<AssetBundleSave>("[{}, 5, {}, [1]]").UpdatedAt(), 5);
    EXPECT_EQ(FromJson<ShopSave>("[[], {}, {}, 77, 1]").FirstSaleFinishedAt(), 77);
    // The play count is the fifth of the six known elements, so 2 is read and the seventh is
    // dropped.
    EXPECT_EQ(FromJson<DailySpotSave>("[9, true, 3, 4, 2, true, 0]").PlayCount(), 2);
    EXPECT_EQ(FromJson<TutorialSave>("[5, false, 1]").TutorialId(), 5);
    // The three lists differ so that a shift by one place would show: the new quests are the
    // second list, not the first or the third.
    EXPECT_EQ(FromJson<QuestSave>("[[1], [2], [3]]").NewQuests(), std::vector<int32_t>{2});
    EXPECT_EQ(FromJson<CharacterSaveData>("[4, 2, 6, 1]"), CharacterSaveData(4, 2, 6));

    // A profile of 13 elements reads its first 12.
    const auto profile = FromJson<ProfileSave>(
        R"(["0.9", 7, "pw", 10, "ann", "en", "tok", 1, 2, 3, true, ["1.1", false], 99])");
    // The id is the second element.
    EXPECT_EQ(profile.Id, 7);
    ASSERT_NE(profile.VersionData, nullptr);
    // The twelfth element is the version record. As it is present, its 1.1 counts, and not the 0.9
    // in the first element, which stands in only for shorter profiles.
    EXPECT_EQ(profile.VersionData->SavedAppVersion, "1.1");
}

// What a stored form that lacks members, or holds nil for them, reads as: a list or map is empty, a
// sub-record is new, a plain value is 0, false or none.
TEST_F(SaveRecordFormsTest, MissingAndNilMembersReadAsEmptyOrNew) {
    // Each entry is a function of its own, so a failed ASSERT leaves only that entry and the
    // others still run.
    const std::vector<std::pair<const char*, std::function<void()>>> checks = {
        {"spots of 2 elements, then nil lists",
         [] {
             const auto two = FromJson<SpotSave>("[{}, [7]]");
             // Spot 7 counts as new although the map of spots is empty: the list alone decides.
             EXPECT_TRUE(two.IsNewSpot(7));
             EXPECT_TRUE(two.ScenarioDisplayedLocationList().empty());
             // The list of displayed locations is absent, so no scenario counts as shown and
             // location 4 still needs its own.
             EXPECT_TRUE(two.NeedToDisplayScenario(4));
             const auto nils = FromJson<SpotSave>("[null, null, null]");
             EXPECT_EQ(nils.ReleasedSpotCount(), 0);
             EXPECT_TRUE(nils.NewSpotList().empty());
         }},
        {"a progress of 1 element, and a nil progress",
         [] {
             // A short progress and a nil one read differently. [2] keeps level 2 and gets 0 for
             // the absent play count, while nil takes the constructor's values, level 1 and 0
             // plays. Filling nil with zeros would leave the spot at level 0.
             EXPECT_EQ(FromJson<SpotSave::Progress>("[2]"), SpotSave::Progress(2, 0));
             // {9: nil}: a nil progress is a spot just released.
             const auto spot = Read<SpotSave>(Hex({0x91, 0x81, 0x09, 0xc0}));
             EXPECT_TRUE(spot.HasSpot(9));
             EXPECT_EQ(spot.GetProgress(9), SpotSave::Progress(1, 0));
         }},
        {"puzzle modes of 1 element, and a nil entry",
         [] {
             const auto one = FromJson<PuzzleModeSave>("[true]");
             EXPECT_TRUE(one.IsTutorialFinished(PuzzleModeType::Silhouette));
             // The second flag is absent and reads as false, so this tutorial is still to be met.
             EXPECT_FALSE(one.IsTutorialFinished(PuzzleModeType::Shadow));
             EXPECT_TRUE(one.SpotList().empty());
             // The nil entry becomes a new record and is counted, so the list has 2 entries. It is
             // not dropped in the way a nil download is.
             EXPECT_EQ(FromJson<PuzzleModeSave>("[false, false, [[5, 3], null]]").SpotList().size(), 2u);
         }},
        {"notices without queue or news",
         [] {
             const auto none = FromJson<NotificationSave>("[]");
             EXPECT_FALSE(none.HasNotification());
             EXPECT_EQ(none.News(), NotificationSave::NewsData{});
             // The queue holds one notice of one element: its number is 1 and its absent text
             // reads as none. The nil after the queue stands for the news.
             EXPECT_EQ(FromJson<NotificationSave>("[[[1]], null]").Queue().front(),
                       (NotificationSave::NotificationData{1, std::nullopt}));
         }},
        {"terms, version and tutorial of no elements",
         [] {
             EXPECT_FALSE(FromJson<TermsSave>("[]").TermsOfUseAgreement);
             // An absent version reads as none, not as the string that a new record holds and
             // writes.
             EXPECT_EQ(FromJson<VersionSave>("[]"), (VersionSave{std::nullopt, false}));
             const auto tutorial = FromJson<TutorialSave>("[5]");
             EXPECT_EQ(tutorial.TutorialId(), 5);
             EXPECT_FALSE(tutorial.IsFinished());
         }},
        {"bundle state without maps, with a nil download and a nil listing",
         [] {
             auto state = FromJson<AssetBundleSave>("[]");
             // The getters are asked only after Initialize, as on the two damaged states below.
             state.Initialize();
             EXPECT_TRUE(state.DownloadedAssets().empty());
             EXPECT_EQ(state.UpdatedAt(), 0);
             // [{"a": nil, "b": {...}}, 0, {"c": nil}]
             auto damaged = Read<AssetBundleSave>(
                 Hex({0x93, 0x82, 0xa1, 'a', 0xc0, 0xa1, 'b', 0x80, 0x00, 0x81, 0xa1, 'c', 0xc0}));
             // Neither download is left afterwards: "a" is nil, and "b" is an empty map without
             // name or hash. The nil listing "c" is gone as well.
             damaged.Initialize();
             // The record of "b" names no bundle version either.
             EXPECT_TRUE(damaged.DownloadedAssets().empty());
             EXPECT_TRUE(damaged.NewManifests().empty());
             auto kept = FromJson<AssetBundleSave>(
                 R"([{"a": null, "b": {"name": "b", "asset_hash": "0123456789abcdef0123456789abcdef"}}, 0,
                     {"c": null}])");
             kept.Initialize();
             // With a name and a hash, "b" now stays, although the nil entries beside it are the
             // same as before. One damaged entry does not cost the others.
             EXPECT_EQ(kept.DownloadedAssets().size(), 1u);
             EXPECT_TRUE(kept.NewManifests().empty());
         }},
        {"a manifest without keys, and a listing without its file name",
         [] {
             // This record is a map, so its members are found by key and not by place. crc is read
             // although it comes first, "other" is passed over together with its array, and nil
             // for the dependencies gives an empty list.
             const auto info = FromJson<AssetBundleInfo>(R"({"crc": 7, "other": [1], "dependency": null})");
             EXPECT_EQ(info.name, std::nullopt);
             EXPECT_EQ(info.crc, 7u);
             EXPECT_TRUE(info.dependency.empty());
             // The listing is an array record again, and its absent name is an empty string,
             // unlike the manifest's name above, which is none.
             EXPECT_EQ(FromJson<AssetBundleManifestInfo>("[]").AssetBundleName, "");
         }},
        {"a town without its layout, and layouts without their list or map",
         [] {
             // An absent layout and a nil one both read as a new layout, so MapEditData() can be
             // used without asking first whether the save held one.
             EXPECT_EQ(FromJson<MapSave>("[]").MapEditData().GetPlacedDecoCount(), 0);
             EXPECT_EQ(FromJson<MapSave>("[null]").MapEditData().locations.size(), 0u);
             // From the outside in, this is a layout of one element, its list of decos, and the
             // single deco [1, [2, 3]]. The deco lacks its flag and the layout lacks its map of
             // locations.
             EXPECT_EQ(FromJson<MapEditData>("[[[1, [2, 3]]]]").placedDecoList.front().Coordinate,
                       (TileCoordinate{2, 3}));
             const auto deco = FromJson<DecoData>("[4]");
             EXPECT_EQ(deco.Id, 4);
             EXPECT_EQ(deco.Coordinate, TileCoordinate{});
             EXPECT_FALSE(deco.IsFlipped);
         }},
        {"production timers with a nil record and a short record",
         [] {
             // {3: nil, 4: [4]}
             auto save = Read<ProductionDecoSave>(Hex({0x91, 0x82, 0x03, 0xc0, 0x04, 0x91, 0x04}));
             // Stops this entry before the lines below would dereference a null pointer.
             ASSERT_NE(save.Get(3), nullptr);
             // A nil record carries no id, so the 3 comes from its map key.
             EXPECT_EQ(save.Get(3)->ProductionId(), 3);
             EXPECT_EQ(save.Get(3)->LastCollectedTick(), 0);
             // [4] has no tick, which reads as 0. Its id is accepted in the one-byte form,
             // although the record itself writes the id as 0xd2 and four bytes.
             EXPECT_EQ(save.Get(4)->LastCollectedTick(), 0);
             // A record writes two elements, the id and the tick. The grade is therefore never
             // read from the save, and it is 1 here.
             EXPECT_EQ(save.Get(4)->Grade, 1);
         }},
        {"counters of 12 elements, and counters holding nil maps",
         [] {
             // The array ends at the twelfth element, the 2 of OpenTreasure. OpenTrunk, DecoEdit
             // and DecoPlacementCount are the thirteenth to fifteenth; being absent, they read as
             // an empty map, false and 0.
             const auto twelve = FromJson<AchievementSave>(
                 "[[{}], 5, [{}], [{}], true, [{}], false, true, null, [{}], [{}], 2]");
             EXPECT_EQ(twelve.PuzzleContinuousClearCount, 5);
             EXPECT_EQ(twelve.OpenTreasure, 2);
             EXPECT_TRUE(twelve.OpenTrunk.Counts().empty());
             EXPECT_FALSE(twelve.DecoEdit);
             EXPECT_EQ(twelve.DecoPlacementCount, 0);
             const auto nils = FromJson<AchievementSave>(
                 "[null, 0, null, null, false, null, false, false, null, null, null, 0, null, false, 0]");
             EXPECT_EQ(nils.PuzzleClearCount.GetSum(1), 0);
             EXPECT_EQ(nils.BoosterUseCount.GetCount(1), 0);
             // The counters held by value turn nil into empty ones, but this one is held through a
             // pointer, where nil means no record. Code that uses it has to allow for null.
             EXPECT_EQ(nils.QuestClearCount, nullptr);
             // Once written again, the nils of the other counters are gone. The bytes equal those
             // of a new save, whose only nil is the ninth element, the quest counter.
             EXPECT_EQ(Write(nils), Write(AchievementSave{}));
         }},
        {"challenge records without their lists",
         [] {
             EXPECT_FALSE(FromJson<ChallengeSave>("[]").HasFinishedChallenge());
             EXPECT_TRUE(FromJson<ChallengeSave>("[null]").FinishedChallenges().empty());
             // The nil daily list reads as empty, the 5 is the time of the daily update, and the
             // weekly list is absent, so it is empty too.
             const auto daily = FromJson<ChallengeDailySave>("[null, 5]");
             EXPECT_TRUE(daily.DailyProgresses().empty());
             EXPECT_EQ(daily.DailyUpdatedAt(), 5);
             EXPECT_TRUE(daily.WeeklyProgresses().empty());
             // The progress is the third stored element. The constructor's third argument is a
             // different member: the slot built from (7, 101, 2) above stores its 2 in fourth
             // place.
             EXPECT_EQ(FromJson<ChallengeDailyProgress>("[7, 0, 3]").Progress(), 3);
         }},
        {"quests, residents, daily spot and shop of no elements",
         [] {
             // The first list holds the cleared quests, so quest 4 counts as cleared, and the
             // absent second list leaves no new ones.
             EXPECT_EQ(FromJson<QuestSave>("[[4]]").ClearedQuestCount(), 1);
             EXPECT_TRUE(FromJson<QuestSave>("[[4]]").NewQuests().empty());
             EXPECT_TRUE(FromJson<CharacterSave>("[]").Characters().empty());
             // {6: nil}: the resident's new record.
             auto residents = Read<CharacterSave>(Hex({0x91, 0x81, 0x06, 0xc0}));
             // As with the production timers, the id comes from the map key, since nil holds none.
             // The other two members are 0.
             EXPECT_EQ(residents.GetCharacter(6), CharacterSaveData(6, 0, 0));
             EXPECT_EQ(FromJson<DailySpotSave>("[]").NextFreeTime(), 0);
             const auto shop = FromJson<ShopSave>("[[\"p\"], {}, {}]");
             // The first list names the products whose first sale is over, so finding "p" there
             // makes the answer false.
             EXPECT_FALSE(shop.IsFirstSale("p"));
             EXPECT_EQ(shop.FirstSaleFinishedAt(), 0);
         }},
        {"profiles of 11 and 9 elements",
         [] {
             const auto eleven =
                 FromJson<ProfileSave>(R"(["0.9", 7, "pw", 10, "ann", "en", "tok", 1, 2, 3, true])");
             ASSERT_NE(eleven.VersionData, nullptr);
             // Eleven elements leave no version record, so one is made from the app version in the
             // first element, here 0.9, with the repair flag off. Callers thus find VersionData
             // set for a short profile too.
             EXPECT_EQ(eleven.VersionData->SavedAppVersion, "0.9");
             EXPECT_FALSE(eleven.VersionData->NeedFixFriendShipRewardIcon);
             const auto nine = FromJson<ProfileSave>(R"(["1.0.2", 7, "pw", 10, "ann", "en", "tok", 1, 2])");
             // These two are the tenth and eleventh elements, which a profile of 9 lacks, so they
             // read as 0 and false.
             EXPECT_EQ(nine.LastSendUpdateEvent, 0);
             EXPECT_FALSE(nine.ProfileUpdated);
             EXPECT_EQ(nine.VersionData->SavedAppVersion, "1.0.2");
             const auto empty = FromJson<ProfileSave>("[]");
             // An empty profile is not a new one: the id is 0 here and -1 in a new profile,
             // because absent members do not take the constructor's values.
             EXPECT_EQ(empty.Id, 0);
             EXPECT_EQ(empty.Icon, 0);
             EXPECT_EQ(empty.UserName, std::nullopt);
             // The version record is made even now, but the first element it would copy from is
             // absent, so it holds no version.
             EXPECT_EQ(empty.VersionData->SavedAppVersion, std::nullopt);
         }},
    };
    for (const auto& [name, check] : checks) {
        // Puts the entry's name into each failure message, so that a failed line can be traced to
        // its stored form.
        SCOPED_TRACE(name);
        check();
    }
}

// Tolerance ends at the kind of value. An absent or nil member gets a default, but a value of
// another kind throws, and no conversion is tried.
TEST_F(SaveRecordFormsTest, AMemberOfTheWrongKindIsADecodingError) {
    // The text "2" is not parsed into the level 2.
    EXPECT_THROW(FromJson<SpotSave::Progress>(R"(["2"])"), engine::codec::DecodeError);
    EXPECT_THROW(FromJson<PuzzleModeSave>("[1]"), engine::codec::DecodeError);  // a flag that is no boolean
    // 1.5 is refused and not cut down to 1.
    EXPECT_THROW(FromJson<PuzzleModeSave::SpotModeData>("[1.5]"), engine::codec::DecodeError);
    // The record has to arrive as an array; a bare number is not taken for its only member.
    EXPECT_THROW(FromJson<TermsSave>("5"), engine::codec::DecodeError);
}

}  // namespace
