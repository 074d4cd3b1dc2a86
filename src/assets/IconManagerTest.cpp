#include "assets/IconManager.h"

#include <gtest/gtest.h>

#include "assets/testing/AssetsFixture.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "playerdata/assets/AssetBundleName.h"

namespace {

using Nimbel::AssetBundleCache;
using Picture = IconManager::Picture;

// Named after its role, so that a test can tell from the name which fixed picture came back.
Picture Fixed(const char* name) {
    return engine::Sprite::Make(name, 8, 8);
}

// Wraps plain rows the way the master data holds them, as shared pointers to const, so that a test
// can swap in a small table of its own.
template <class T>
std::shared_ptr<const Tarka::Setting::Datatable<T>> Table(std::vector<T> rows) {
    std::vector<std::shared_ptr<const T>> shared;
    for (T& row : rows) shared.push_back(std::make_shared<const T>(std::move(row)));
    return std::make_shared<const Tarka::Setting::Datatable<T>>(std::move(shared));
}

class IconManagerTest : public assets_testing::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        ServeDemo();
        // Without this mark a bundle adds nothing when loaded, as the last test shows.
        for (const auto& bundle : served) Downloaded(bundle.name);
        // The pictures are given by position and must follow the field order of Pictures: heart,
        // ruby, ticket, the three boosters, present, treasure box, profile, blank.
        icons = &GetEngine()
                     .CreateObject("Managers")
                     .AddComponent<IconManager>(
                         IconManager::Pictures{Fixed("heart"), Fixed("ruby"), Fixed("ticket"), Fixed("loupe"),
                                               Fixed("clock"), Fixed("lantern"), Fixed("present"),
                                               Fixed("treasure"), Fixed("profile"), Fixed("empty")});
    }
    static std::string NameOf(const Picture& picture) { return picture ? picture->name : "<none>"; }
    void LoadScene(bool extra, bool deco) { Await(icons->LoadForScene(extra, deco)); }

    IconManager* icons = nullptr;
};

// No scene is loaded here, so whatever comes back is a part of the manager itself. Ticket 9 and
// present 4 show that the id plays no role for those kinds.
TEST_F(IconManagerTest, FixedPicturesNeedNoBundle) {
    EXPECT_EQ(IconManager::Instance(), icons);
    const struct {
        ItemType type;
        int32_t id;
        const char* picture;
    } cases[] = {{ItemType::Ruby, 0, "ruby"},      {ItemType::Heart, 0, "heart"},
                 {ItemType::Ticket, 9, "ticket"},  {ItemType::Booster, 1, "loupe"},
                 {ItemType::Booster, 2, "clock"},  {ItemType::Booster, 3, "lantern"},
                 {ItemType::Present, 4, "present"}};
    for (const auto& c : cases) EXPECT_EQ(NameOf(icons->GetIcon(c.type, c.id)), c.picture) << c.picture;
    EXPECT_EQ(NameOf(icons->GetTreasureIcon()), "treasure");
    EXPECT_EQ(NameOf(icons->GetCharacterProfileIcon()), "profile");
    EXPECT_TRUE(icons->HeldBundles().empty());
}

TEST_F(IconManagerTest, OtherPicturesComeByNameFromTheIconBundles) {
    // Must come before the table of cases, because the pictures there are requested while the
    // array is being built. The same holds for the two master tables below.
    LoadScene(true, true);
    // Item 4 gets a row and leads to group 1, hence "production_1_1"; item 5 has none and must
    // give the blank picture.
    Tarka::Setting::MasterData::Instance().Master().DecoProduction =
        Table<DecoProductionMaster>({{4, 1, 0, 0}});
    Tarka::Setting::MasterData::Instance().Master().DecoProductionEffect =
        Table<DecoProductionEffectMaster>({{1, 1, 2, 60, 1, 1}, {2, 1, 1, 60, 1, 1}});
    const struct {
        const char* request;
        Picture picture;
        const char* expected;
    } cases[] = {
        {"material", icons->GetIcon(ItemType::Material, 3), "icon_material_3"},
        {"player icon", icons->GetIcon(ItemType::Icon, 2), "icon_player_icon_2"},
        {"resident", icons->GetCharacterIcon(1), "character_icon_1"},
        {"resident on the map", icons->GetCharacterMapIcon(3), "character_map_3"},
        {"puzzle item", icons->GetPuzzleItem(10), "puzzle_item_name_10"},
        {"shop product", icons->GetShopIcon("shop_2"), "shop_2"},
        {"spot", icons->GetSpotIcon("1"), "spot_1"},
        {"production", icons->GetProductionDeco(1, 2, true), "production_1_2_full"},
        {"production deco item: group of its grade 1", icons->GetIcon(ItemType::DecoProduction, 4),
         "production_1_1"},
        {"production deco without a row", icons->GetIcon(ItemType::DecoProduction, 5), "empty"},
        {"decoration", icons->GetIcon(ItemType::Deco, 2), "deco_2"},
        {"another booster", icons->GetIcon(ItemType::Booster, 7), "empty"},
        {"a location skin", icons->GetIcon(ItemType::LocationSkin, 1), "empty"},
        {"a missing material", icons->GetIcon(ItemType::Material, 99), "empty"},
        {"a location without a picture", icons->GetLocation(1), "empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameOf(c.picture), c.expected) << c.request;
    // The name is built for tickets too, although GetIcon answers them with the fixed picture.
    EXPECT_EQ(IconManager::GetIconName(ItemType::Ticket, 5), "icon_ticket_5");
    EXPECT_EQ(IconManager::GetIconName(ItemType::Deco, 5), "");
}

TEST_F(IconManagerTest, TheShippedPicturesStandInOnlyWhileNoIconIsCached) {
    // A puzzle item is shipped as well, so that its blank result further down proves the missing
    // fallback rather than a missing picture.
    ShipPictures("Tutorial", 
        {"icon_material_3", "character_icon_2", "spot_7", "location_4", "puzzle_item_name_1"});
    EXPECT_EQ(NameOf(icons->GetIcon(ItemType::Material, 3)), "icon_material_3");
    // The texture path shows that the picture came from the shipped folder; the name alone would
    // be the same for one from a bundle.
    EXPECT_EQ(icons->GetIcon(ItemType::Material, 3)->texture, "Tutorial/icon_material_3");
    EXPECT_EQ(NameOf(icons->GetCharacterIcon(2)), "character_icon_2");
    EXPECT_EQ(NameOf(icons->GetSpotIcon("7")), "spot_7");
    EXPECT_EQ(NameOf(icons->GetLocation(4)), "location_4");
    EXPECT_EQ(NameOf(icons->GetIcon(ItemType::Material, 4)), "empty");
    EXPECT_EQ(NameOf(icons->GetPuzzleItem(1)), "empty");  // puzzle items never fall back

    // The player bundle holds neither material 3 nor spot 7, yet loading it is enough to end the
    // fallback for both.
    Await(icons->LoadIcon(std::string(Nimbel::AssetBundleName::IconPlayer)));
    EXPECT_EQ(NameOf(icons->GetIcon(ItemType::Material, 3)), "empty");
    EXPECT_EQ(NameOf(icons->GetSpotIcon("7")), "empty");
    // Emptying the cache brings the shipped pictures back.
    icons->Clear();
    EXPECT_EQ(NameOf(icons->GetSpotIcon("7")), "spot_7");
}

TEST_F(IconManagerTest, DecorationsComeFromTheDecoBundleOnceItIsHeld) {
    EXPECT_EQ(NameOf(icons->GetDecoIcon(1)), "empty");
    Await(icons->LoadDeco());
    EXPECT_TRUE(icons->HoldsDeco());
    EXPECT_EQ(NameOf(icons->GetDecoIcon(1)), "deco_1");
    // Compares the pointers, so both requests must return the same sprite object.
    EXPECT_EQ(icons->GetDecoIcon(1), icons->GetDecoIcon(1));
    EXPECT_EQ(NameOf(icons->GetDecoIcon(42)), "empty");
    // One count stays with the loaded bundle and one is the manager's reference; a second LoadDeco
    // must not add a third.
    EXPECT_EQ(AssetBundleCache::Instance().RetainCount("deco"), 2);
    Await(icons->LoadDeco());
    EXPECT_EQ(AssetBundleCache::Instance().RetainCount("deco"), 2);
}

TEST_F(IconManagerTest, ASceneStartLoadsTheIconBundlesInOrderAndHoldsEachOnce) {
    LoadScene(true, true);
    // The production bundle comes last, after the six icon bundles, and "deco" is absent because
    // it is held apart from them.
    EXPECT_EQ(icons->HeldBundles(),
              (std::vector<std::string>{"icon_material", "icon_character", "icon_puzzle_item", "icon_player",
                                        "shop", "spot", "map_production"}));
    EXPECT_TRUE(icons->HoldsDeco());
    Await(icons->LoadIcon("shop"));
    EXPECT_EQ(AssetBundleCache::Instance().RetainCount("shop"), 2);

    // The title loads none; what the last scene held goes back to the cache, which frees it in its pass.
    LoadScene(false, false);
    EXPECT_TRUE(icons->HeldBundles().empty());
    EXPECT_FALSE(icons->HoldsDeco());
    // Down from 2 to 1: the manager's reference is gone, but the bundle stays loaded until the
    // unload pass below.
    EXPECT_EQ(AssetBundleCache::Instance().RetainCount("shop"), 1);
    AssetBundleCache::Instance().RemoveUnusedAssetBundle();
    EXPECT_FALSE(AssetBundleCache::Instance().Exist("shop"));

    // The bundles load afresh after that pass; without decorations the production bundle is left
    // out, which makes six.
    LoadScene(true, false);
    EXPECT_EQ(icons->HeldBundles().size(), 6u);
    EXPECT_FALSE(icons->HoldsDeco());
}

TEST_F(IconManagerTest, ABundleThatIsNotDownloadedAddsNothing) {
    *UserManager::Instance().AssetBundle = AssetBundleSave();
    // The await must finish normally even though the emptied save no longer lists the bundle as
    // downloaded.
    Await(icons->LoadIcon("icon_material"));
    EXPECT_TRUE(icons->HeldBundles().empty());
    EXPECT_EQ(NameOf(icons->GetPuzzleItem(1)), "empty");
}

}  // namespace
