/*
 * Drives MapBuilding and the buildings it makes against a small set of master rows and icons.
 * SetUp writes the rows and loads the pictures before the layer object exists, then each test adds
 * productions by record and reads the result from the building's parts. Timer values are passed in
 * by hand through UpdateProduction, while the effect and flight tests advance frames to let their
 * tasks run.
 */
#include "town/production/MapBuilding.h"

#include <gtest/gtest.h>

#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "town/testing/TownObjectsFixture.h"

namespace {

using town::testing::TownObjectsFixture;

class MapBuildingTest : public TownObjectsFixture {
protected:
    void SetUp() override {
        TownObjectsFixture::SetUp();
        auto& master = playerdata_testing::Master();
        // Production 4 (group 1) makes item 30 (material 3) every hour; at grade 2 two of them.
        // Production 6 (group 2) has no output row; production 7 (group 3) makes an item without a row.
        master.DecoProduction = Rows<DecoProductionMaster>({{4, 1, 1250, -300}, {6, 2, 0, 0}, {7, 3, 100, 100}});
        // After the row's own id come group, grade, interval in seconds, item and count. The third
        // row names item 99, which the item table below leaves out on purpose.
        master.DecoProductionEffect = Rows<DecoProductionEffectMaster>(
            {{1, 1, 1, 3600, 30, 1}, {2, 1, 2, 3600, 30, 2}, {3, 3, 1, 60, 99, 1}});
        master.Item = Rows<ItemMaster>({{30, static_cast<int32_t>(ItemType::Material), 3}});
        // Group 1 needs an ordinary and a full picture for each of its two grades, and the bubble
        // needs the icon of material 3.
        LoadIcons("map_production", {"production_1_1", "production_1_1_full", "production_1_2",
                                     "production_1_2_full", "icon_material_3"});
        engine::GameObject& layer = GetEngine().CreateObject("Production");
        building = &layer.AddComponent<MapBuilding>(MapBuilding::Parts{.productionParent = &layer.GetTransform()});
        RunFrames(1);
    }
    // Only the id and the grade matter to these tests, so the second constructor argument stays 0.
    static ProductionDecoData Record(int32_t id, int32_t grade) {
        ProductionDecoData record(id, 0);
        record.Grade = grade;
        return record;
    }
    static std::string Picture(const MapProduction& production) {
        return SpriteName(production.GetParts().image->GetSprite());
    }

    MapBuilding* building = nullptr;
};

// Follows one building through its whole life on the map: new, full, upgraded, timed again, and
// last with its popup shown and hidden.
TEST_F(MapBuildingTest, ABuildingStandsAtItsRowNotFullUntilItsTimerSaysSo) {
    building->AddProduction(Record(4, 1));
    MapProduction* production = building->GetProduction(4);
    ASSERT_NE(production, nullptr);
    const engine::Vector3 at = production->GetGameObject().GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 12.5f);
    EXPECT_FLOAT_EQ(at.y, -3.0f);
    EXPECT_FALSE(production->IsFull);
    EXPECT_EQ(Picture(*production), "production_1_1");
    EXPECT_FALSE(production->GetParts().popup->ActiveSelf());
    ASSERT_NE(production->InformationPopup(), nullptr);
    EXPECT_FALSE(production->InformationPopup()->GetGameObject().ActiveSelf());
    const auto& popup = production->InformationPopup()->GetParts();
    EXPECT_EQ(popup.level->GetText(), "Lv.1");
    // 9999 is NotYetTimed: 2 hours are 7200 s, 46 minutes are 2760 s, and 39 s are left over.
    EXPECT_EQ(popup.remainingTime->GetText(), "02:46:39");  // 9999 s

    // Zero seconds left already counts as full, which changes the picture and shows the bubble in
    // the same call.
    building->UpdateProduction(4, 0);
    EXPECT_TRUE(production->IsFull);
    EXPECT_EQ(Picture(*production), "production_1_1_full");
    EXPECT_TRUE(production->GetParts().popup->ActiveSelf());
    EXPECT_EQ(SpriteName(production->GetParts().popupIcon->GetSprite()), "icon_material_3");

    // A second add for the same production takes the grade and its picture, not the place or the state.
    production->GetGameObject().GetTransform().SetLocalPosition({1, 2, 0});
    building->AddProduction(Record(4, 2));
    EXPECT_EQ(building->Productions().size(), 1u);
    EXPECT_EQ(production->Grade(), 2);
    EXPECT_TRUE(production->IsFull);
    EXPECT_FLOAT_EQ(production->GetGameObject().GetTransform().LocalPosition().x, 1);
    EXPECT_EQ(popup.level->GetText(), "Lv.2");
    building->UpdateProduction(4, 10);
    // The picture is read after a timer update because UpdateStatus is what picks the sprite, here
    // from grade 2 and not full.
    EXPECT_EQ(Picture(*production), "production_1_2");
    EXPECT_EQ(popup.remainingTime->GetText(), "00:00:10");

    building->UpdateProduction(99, 0);  // no building: ignored
    production->ShowProductionPopup(true);
    building->HideAllProductionPopup();
    EXPECT_FALSE(production->InformationPopup()->GetGameObject().ActiveSelf());
}

// The two kinds of gap end differently: a missing production row stops AddProduction before
// anything is created, while a missing output or item row leaves a standing building without a
// product.
TEST_F(MapBuildingTest, MissingRowsGiveNoBuildingOrABuildingThatNeverFills) {
    building->AddProduction(Record(5, 1));  // no master row
    EXPECT_EQ(building->GetProduction(5), nullptr);

    for (int32_t id : {6, 7}) {  // no output row; an output without its item row
        building->AddProduction(Record(id, 1));
        MapProduction* production = building->GetProduction(id);
        ASSERT_NE(production, nullptr) << id;
        EXPECT_FALSE(production->HasProduct()) << id;
        // Zero seconds would fill a building that has a product; here _hasProduct is false and
        // keeps IsFull down.
        building->UpdateProduction(id, 0);
        EXPECT_FALSE(production->IsFull) << id;
        EXPECT_FALSE(production->GetParts().popup->ActiveSelf()) << id;
    }
}

TEST_F(MapBuildingTest, TheBuildEffectHoldsInputThroughBothSmokesThenShowsThePopup) {
    building->ShowProductionDeco(Record(4, 1));
    MapProduction* production = building->GetProduction(4);
    ASSERT_NE(production, nullptr);
    // Blocking and the hidden picture are checked before any frame runs, so the effect must do
    // both within the call itself, ahead of its first wait.
    EXPECT_TRUE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_FALSE(production->GetParts().image->GetGameObject().ActiveSelf());
    // The first smoke takes 2.0 s and the growth 0.7 s, so at 2.5 s the picture is active but
    // still growing. The 20 further frames reach about 2.83 s, beyond the end at 2.7 s.
    RunFrames(150);  // 2.5 s: the big smoke, the picture growing
    EXPECT_TRUE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_TRUE(production->GetParts().image->GetGameObject().ActiveSelf());
    EXPECT_FALSE(production->InformationPopup()->GetGameObject().ActiveSelf());
    RunFrames(20);  // past 2.7 s
    EXPECT_FALSE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_TRUE(production->InformationPopup()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(production->GetParts().image->GetGameObject().GetTransform().LocalScale().x, 1);
}

// After 10 frames the effect is still waiting in its first smoke. Destroying the building cancels
// that wait, and the blocker held by the task has to be released on the way out.
TEST_F(MapBuildingTest, ABuildingGoneDuringItsBuildEffectGivesTheInputBack) {
    building->ShowProductionDeco(Record(4, 1));
    RunFrames(10);
    GetEngine().Destroy(building->GetProduction(4)->GetGameObject());
    RunFrames(2);
    EXPECT_FALSE(Nimbel::UI::GlobalCanvas::IsBlocking());
}

TEST_F(MapBuildingTest, OnlyAProductionRewardFliesOutOfItsBuilding) {
    building->AddProduction(Record(4, 1));
    // The icons are searched afresh at each call, by template name among the sprites below the
    // layer, since they come and go during the flight.
    const auto icons = [this] {
        std::vector<engine::SpriteRenderer*> flying;
        for (auto* sprite : building->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (sprite->GetGameObject().Name() == MapDropAnimation::IconTemplate) flying.push_back(sprite);
        }
        return flying;
    };
    DroppedItemEvent spot;
    spot.IsSpotReward = true;
    spot.ItemList = {{ItemType::Material, 3, 1}};
    building->AddDroppedItem(spot);
    EXPECT_TRUE(icons().empty());

    DroppedItemEvent event;
    event.IsProductionReward = true;
    // A spot reward flag beside the production flag doesn't hold the flight back; AddDroppedItem
    // tests the production flag alone.
    event.IsSpotReward = true;
    event.TargetId = 4;
    event.ItemList = {{ItemType::Material, 3, 1}, {ItemType::Material, 3, 2}};
    building->AddDroppedItem(event);
    // There is one icon for each list entry: two entries give two icons, although their last
    // values are 1 and 2.
    ASSERT_EQ(icons().size(), 2u);
    EXPECT_EQ(SpriteName(icons()[0]->GetSprite()), "icon_material_3");
    // The flight has up to 180 frames, three seconds, to remove its icons.
    RunUntil([&] { return icons().empty(); }, 180);
    EXPECT_TRUE(icons().empty());
}

}  // namespace
