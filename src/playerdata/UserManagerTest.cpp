/*
 * Checks how the player's records live and die under one manager: loading on first use, repair,
 * migration from a backup, reset, and the refreshes that come from the server or the clock. Each
 * test prepares files, master tables or memory first and only then asks for the manager, because
 * the first call to Instance is what loads the saved records. Results are read from the manager
 * for the state in memory and from the persistent store for what was written. The two are checked
 * apart because some operations save by themselves and others leave saving to the caller.
 */
#include "playerdata/UserManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/ByteLiterals.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

using masterdata::testing::CharacterRewardRow;
using masterdata::testing::ItemRow;
using masterdata::testing::LocationRow;

namespace {

using playerdata_testing::FillMasterData;
using playerdata_testing::Master;
using playerdata_testing::Table;

// The master rows and the item store take the kind as an integer, so the enum values are cast once
// here.
constexpr auto kIcon = static_cast<std::int32_t>(ItemType::Icon);
constexpr auto kBooster = static_cast<std::int32_t>(ItemType::Booster);

class UserManagerTest : public playerdata_testing::GameFixture {
protected:
    // True if one of the three save files or the master data directory exists. The first-run test
    // uses it to show that creating the manager leaves the store untouched.
    static bool AnyFile() {
        for (std::string_view name : {SaveName::UserSave, SaveName::Notification, SaveName::AssetBundle}) {
            if (engine::PersistentData::Exists(name)) return true;
        }
        return engine::PersistentData::DirectoryExists("master");
    }
    // Sets just the columns that the location test depends on; a nonzero tutorial marks the spot
    // as one that does not open its location.
    static SpotMaster Spot(std::int32_t id, std::int32_t location, std::int32_t tutorial) {
        SpotMaster row;
        row.id = id;
        row.location_id = location;
        row.tutorial = tutorial;
        return row;
    }
    // A reward of type 1, the kind the icon repair looks at. The itemId is the id of an item row,
    // not the item_number under which the player's store counts the icon.
    static CharacterRewardMaster IconReward(std::int32_t id, std::int32_t character, std::int32_t level,
                                            std::int32_t itemId) {
        return CharacterRewardRow{.id = id,
                                  .character_id = character,
                                  .level = level,
                                  .reward_type = 1,
                                  .reward_item_id = itemId,
                                  .reward_count = 1};
    }
};

TEST_F(UserManagerTest, AFirstRunGivesNewRecordsAndWritesNothing) {
    EXPECT_FALSE(UserManager::IsUserExist());
    // Has to be asked before the first Instance call below, which creates the manager.
    EXPECT_FALSE(UserManager::HasInstance()) << "asking whether a save exists loads nothing";

    UserManager& manager = UserManager::Instance();
    EXPECT_EQ(&manager, &UserManager::Instance());
    EXPECT_FALSE(manager.User->IsValidUser());
    EXPECT_FALSE(manager.User->Initialized) << "no master data yet";
    // Initialize returns early without master data, so the heart record it would create is still
    // absent.
    EXPECT_EQ(manager.User->Heart, nullptr);
    EXPECT_FALSE(manager.Notification->HasNotification());
    EXPECT_EQ(manager.AssetBundle->UpdatedAt(), 0);
    EXPECT_TRUE(manager.AssetBundle->DownloadedAssets().empty());
    EXPECT_FALSE(manager.IsTutorialFinished());
    EXPECT_EQ(manager.MapTrunk().AvailableFreeCount(), 1);
    EXPECT_EQ(manager.FriendTrunk().AvailableFreeCount(), 5);
    EXPECT_FALSE(AnyFile());

    // An explicit save is what makes the user exist: IsUserExist was false above with no file and
    // is true once this one is written.
    ASSERT_TRUE(manager.User->Save());
    EXPECT_TRUE(UserManager::IsUserExist());
}

TEST_F(UserManagerTest, TheFirstUseLoadsTheSavedRecordsAndCompletesTheUserWhenTheTablesAreThere) {
    {
        // Both records are written and dropped before the manager is created, so the values
        // checked below can have come only from the files.
        UserSave saved;
        saved.UpdateUser(9, "pw");
        saved.Spot->AddSpot(101);
        ASSERT_TRUE(saved.Save());
        NotificationSave notices;
        notices.News().LastModifiedAt = 77;
        ASSERT_TRUE(notices.Save());
    }
    // The tables must be there before the first Instance call for the loaded user to come out
    // initialized; Initialize does nothing without them.
    FillMasterData();
    UserManager& manager = UserManager::Instance();
    EXPECT_EQ(manager.User->Profile->Id, 9);
    EXPECT_TRUE(manager.User->Spot->HasSpot(101));
    EXPECT_TRUE(manager.User->Initialized);
    EXPECT_NE(manager.User->Heart, nullptr);
    EXPECT_EQ(manager.Notification->News().LastModifiedAt, 77);
    EXPECT_FALSE(manager.IsUserSaveUnreadable());

    // An unreadable file loads as a new record, and says so; the file is kept aside.
    UserManager::ResetInstance();
    // The manager was reset just before, so the next Instance call loads again and meets these
    // three bytes in place of the valid save.
    ASSERT_TRUE(engine::PersistentData::Write(SaveName::UserSave, engine::testing::Hex({1, 2, 3})));
    EXPECT_FALSE(UserManager::Instance().User->IsValidUser());
    EXPECT_TRUE(UserManager::Instance().IsUserSaveUnreadable());
    EXPECT_TRUE(engine::PersistentData::Exists(Nimbel::LocalData::KeptAsideName(SaveName::UserSave)));
}

TEST_F(UserManagerTest, RepairGivesEveryDefaultSpotOnceAndNeverAsNew) {
    FillMasterData();
    // The list holds the default spots that the repair must make sure the player owns.
    Master().Setting = Table<SettingMaster>({playerdata_testing::SettingRow(600, {101, 102, 103})});
    UserSave& user = User();
    // One of the three defaults is already owned and marked new. The repair should add 101 and 103
    // and leave 102 alone, giving 3 released spots and a new list that still holds just 102.
    user.Spot->AddSpot(102);  // owned already, and new
    user.Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 600));

    UserManager::ValidateAndRepair();
    EXPECT_EQ(user.Spot->ReleasedSpotCount(), 3);
    for (std::int32_t spot : {101, 102, 103}) EXPECT_TRUE(user.Spot->HasSpot(spot)) << spot;
    EXPECT_EQ(user.Spot->NewSpotList(), std::vector<std::int32_t>{102}) << "the repair marks nothing new";
    EXPECT_EQ(user.Spot->AllProgress().at(101), SpotSave::Progress(1, 0));

    // Comparing the serialized record covers the stored members together, so a change the single
    // checks above do not look at would show as well.
    const auto before = engine::codec::Serializer::Serialize(user);
    UserManager::ValidateAndRepair();
    EXPECT_EQ(engine::codec::Serializer::Serialize(user), before) << "a second run changes nothing";
    EXPECT_FALSE(UserSave::Exist()) << "the caller saves";
}

// The resident is at level 3. The icon for level 1 is already held and stays at 1, the one for
// level 3 is granted because the level reached counts, and the one for level 5 stays at 0. The
// other three rows each break one condition: the reward type, the resident, or the existence of
// the item.
TEST_F(UserManagerTest, TheIconRepairGrantsTheMissingFriendshipIconsOnce) {
    FillMasterData();
    // Resident 4 at friendship level 3; icons A (item 1), B (2) and C (3) at levels 1, 3 and 5.
    Master().CharacterReward = Table<CharacterRewardMaster>(
        {IconReward(1, 4, 1, 11), IconReward(2, 4, 3, 12), IconReward(3, 4, 5, 13),
         CharacterRewardRow{.id = 4,
                            .character_id = 4,
                            .level = 2,
                            .reward_type = 2,
                            .reward_item_id = 14,
                            .reward_count = 1},  // not an icon reward
         IconReward(5, 6, 1, 15),                // another resident's
         IconReward(6, 4, 2, 99)});              // an item that does not exist
    // Rewards name the row id and the player's store counts by item_number, so reward item 12 must
    // appear as icon 502. No row has id 99, and the repair has to pass over that reward without
    // failing.
    Master().Item = Table<ItemMaster>({ItemRow{.id = 11, .item_type = kIcon, .item_number = 501},
                                       ItemRow{.id = 12, .item_type = kIcon, .item_number = 502},
                                       ItemRow{.id = 13, .item_type = kIcon, .item_number = 503},
                                       ItemRow{.id = 14, .item_type = kIcon, .item_number = 504},
                                       ItemRow{.id = 15, .item_type = kIcon, .item_number = 505}});
    // Assigning through the pointer replaces the contents of the character record, while the user
    // keeps the same shared object.
    UserSave& user = User();
    // Stored form of the residents: {4: [4, level 3, 0 presents]}.
    *user.Character = engine::codec::Serializer::Deserialize<CharacterSave>(
        engine::testing::Hex({0x91, 0x81, 0x04, 0x93, 0x04, 0x03, 0x00}));
    // Holding this icon beforehand shows that the repair looks at the count before granting; a
    // blind grant would give 2.
    user.ManagedItem->Add(kIcon, 501, 1);  // icon A is held
    // The flag is what asks for the icon repair. The repair clears it, which keeps later runs from
    // granting again.
    user.Profile->VersionData->NeedFixFriendShipRewardIcon = true;

    UserManager::ValidateAndRepair();
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 501), 1);
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 502), 1);
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 503), 0);
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 504), 0);
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 505), 0);
    EXPECT_FALSE(user.Profile->VersionData->NeedFixFriendShipRewardIcon);

    // Once repaired, a reward row that appears later is not the repair's business.
    Master().CharacterReward = Table<CharacterRewardMaster>({IconReward(7, 4, 2, 16)});
    // Resident 4 has passed level 2 and item 16 exists, so this reward would qualify if the flag
    // were still set. The count of 0 therefore depends on the flag alone.
    Master().Item = Table<ItemMaster>({ItemRow{.id = 16, .item_type = kIcon, .item_number = 506}});
    UserManager::ValidateAndRepair();
    EXPECT_EQ(user.ManagedItem->GetCount(kIcon, 506), 0) << "the repair runs once";
}

// Failed migrations are tried first, while the manager holds a user worth losing, and then a good
// one. A failure must leave that user in place and write nothing; a success must replace it and
// save.
TEST_F(UserManagerTest, MigrationKeepsTheBackupsProgressUnderTheNewAccount) {
    FillMasterData();
    UserSave old;
    old.UpdateUser(3, "old");
    old.Spot->AddSpot(205);
    old.ManagedItem->Add(kBooster, 1, 4);
    // The backup carries account 3 without its password, so the id 21 and password checked at the
    // end come from the migration's arguments.
    const std::string backup = old.ToBackup();

    UserManager& manager = UserManager::Instance();
    manager.User->UpdateUser(8, "current");
    // A copy of the pointer keeps the old record alive, so comparing it with manager.User later
    // tells reliably whether the record was replaced.
    const auto current = manager.User;
    // Both texts fail to decode, and the error must reach the caller before the manager's user is
    // touched.
    for (const char* bad : {"***", "aGVsbG8="}) {
        EXPECT_THROW(manager.MigrationUserFromBackup(bad, 21, "new"), engine::codec::CodecError) << bad;
        EXPECT_EQ(manager.User, current);
    }
    EXPECT_FALSE(UserSave::Exist());

    manager.MigrationUserFromBackup(backup, 21, "new");
    EXPECT_NE(manager.User, current);
    EXPECT_TRUE(manager.User->Spot->HasSpot(205));
    EXPECT_EQ(manager.User->ManagedItem->GetCount(kBooster, 1), 4);
    EXPECT_TRUE(manager.User->Initialized);
    // Reads the file rather than the manager, which proves that the migration itself saved the
    // user with the new credentials.
    const auto stored = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    EXPECT_EQ(stored->Profile->Id, 21);
    EXPECT_EQ(stored->Profile->Password, "new");
    EXPECT_TRUE(stored->Spot->HasSpot(205));
}

// Deleting the bundle record and resetting the player both drop the bundle file and clear the
// download cache; the reset also replaces the user and the notifications.
TEST_F(UserManagerTest, ResettingTheBundlesOrThePlayer) {
    struct CountedCache final : IDownloadedBundles {
        int clears = 0;
        void Clear() override { ++clears; }
    } cache;
    PlayerDataServices::DownloadedBundles.Set(cache);
    // A reference, so each check below sees the count at that moment.
    const int& cacheClears = cache.clears;
    UserManager& manager = UserManager::Instance();
    ASSERT_TRUE(manager.AssetBundle->Save());
    // Kept so that the check after the deletion can tell a new record from the old one emptied in
    // place.
    const auto oldBundles = manager.AssetBundle;

    manager.DeleteAssetBundleSave();
    EXPECT_FALSE(engine::PersistentData::Exists(SaveName::AssetBundle));
    EXPECT_NE(manager.AssetBundle, oldBundles);
    EXPECT_EQ(cacheClears, 1);

    // The tables are filled only now because the user made by the reset is expected to be
    // initialized.
    FillMasterData();
    manager.User->UpdateUser(5, "pw");
    manager.Notification->AddNotification(1, "cleared");
    // The deletion above removed the file, so it is written again to give the reset something to
    // remove.
    ASSERT_TRUE(manager.AssetBundle->Save());
    manager.ResetUser();
    // One clear from the deletion and one from the reset make 2.
    EXPECT_EQ(cacheClears, 2);
    EXPECT_FALSE(engine::PersistentData::Exists(SaveName::AssetBundle));
    EXPECT_FALSE(manager.User->IsValidUser());
    EXPECT_TRUE(manager.User->Initialized);
    EXPECT_FALSE(manager.Notification->HasNotification());
    // A reset must also reach the disk, or the old player would return at the next load.
    EXPECT_FALSE(Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave)->IsValidUser());
    EXPECT_FALSE(Nimbel::LocalData::Load<std::shared_ptr<NotificationSave>>(SaveName::Notification)
                     ->HasNotification());
}

// Location 1 has spots 11 and 12 and the player owns just 12, so one ordinary spot is enough. Spot
// 21 is owned but is a tutorial spot, and spot 91 is owned and ordinary but its location 9 has no
// row.
TEST_F(UserManagerTest, ALocationIsOpenWithAnOwnedOrdinarySpot) {
    FillMasterData();
    Master().Location =
        Table<LocationMaster>({LocationRow{.id = 1}, LocationRow{.id = 2}, LocationRow{.id = 3}});
    Master().Spot = Table<SpotMaster>({Spot(11, 1, 0), Spot(12, 1, 0), Spot(21, 2, 1), Spot(91, 9, 0)});
    UserManager& manager = UserManager::Instance();
    manager.User->Spot->AddSpot(12);
    manager.User->Spot->AddSpot(21);
    manager.User->Spot->AddSpot(91);
    EXPECT_TRUE(manager.IsLocationOpen(1));
    EXPECT_FALSE(manager.IsLocationOpen(2)) << "only a tutorial spot is owned";
    EXPECT_FALSE(manager.IsLocationOpen(3)) << "no spots";
    EXPECT_FALSE(manager.IsLocationOpen(9)) << "no location row";
}

// Feeds the manager a server reply with one followed player and both trunk counters, then checks
// the derived counts.
TEST_F(UserManagerTest, TheHomeReplyRefreshesFriendsAndTrunksInMemoryOnly) {
    Tarka::Response::HomeGet reply;
    auto friendEntry = std::make_shared<Tarka::Response::HomeGetFollowingItem>();
    friendEntry->user_id = 77;
    // The list is optional in the reply, so emplace creates it before the entry is added.
    reply.following.emplace().push_back(friendEntry);
    reply.trunk_status = std::make_shared<Tarka::Response::HomeGetTrunkStatus>();
    reply.trunk_status->my = std::make_shared<Tarka::Response::HomeGetTrunkStatusMy>();
    reply.trunk_status->my->limit = 3;
    reply.trunk_status->my->opened = 1;
    reply.trunk_status->others = std::make_shared<Tarka::Response::HomeGetTrunkStatusOthers>();
    reply.trunk_status->others->limit = 10;
    reply.trunk_status->others->opened = 4;

    UserManager& manager = UserManager::Instance();
    manager.UpdateByHomeResponse(reply);
    ASSERT_EQ(manager.Friend().FriendList().size(), 1u);
    EXPECT_EQ(manager.Friend().FriendList()[0]->UserId, 77);
    // The limit less the opened ones: 3 - 1 = 2 for the player's own trunk and 10 - 4 = 6 for the
    // friends' trunks.
    EXPECT_EQ(manager.MapTrunk().AvailableCount(), 2);
    // A new manager reports 1 free trunk here and 5 for friends. With 1 and 4 opened, 1 - 1 = 0
    // and 5 - 4 = 1 remain.
    EXPECT_EQ(manager.MapTrunk().AvailableFreeCount(), 0);
    EXPECT_EQ(manager.FriendTrunk().AvailableCount(), 6);
    EXPECT_EQ(manager.FriendTrunk().AvailableFreeCount(), 1);
    EXPECT_FALSE(UserSave::Exist());
}

// Compares the raw bytes of the save file after a first draw, a repeat on the same day, and a draw
// one day later.
TEST_F(UserManagerTest, DailyContentsAreSavedOnlyWhenTheyAreDrawnAnew) {
    FillMasterData();
    UserManager& manager = UserManager::Instance();
    manager.UpdateDailyContents();
    ASSERT_TRUE(UserSave::Exist()) << "a first draw is saved";
    const auto saved = engine::PersistentData::Read(SaveName::UserSave).data;
    manager.UpdateDailyContents();
    EXPECT_EQ(engine::PersistentData::Read(SaveName::UserSave).data, saved) << "nothing new to draw";
    // 86400 seconds is a full day, so the clock lands on the next day whatever the time was
    // before.
    Clock().Advance(86400);
    manager.UpdateDailyContents();
    EXPECT_NE(engine::PersistentData::Read(SaveName::UserSave).data, saved) << "the next day draws anew";
}

}  // namespace
