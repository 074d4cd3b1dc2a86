/*
 * Plays the town's map in a whole scene, frame by frame, and checks what a player would see: icon
 * positions, text fades, the camera, the trunk and the flying item icons. Commands go in through
 * the presenters or through simulated touches, and results are read from the scene's objects and
 * from the log of reported events. Times are counted in frames of 1/60 s that add up within a
 * test, so a change to an earlier wait shifts the later checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "town/testing/MapSceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The town's location icons, trunk and drops. Location 3 stands at (12.5, −3), spot 11 is at location 1,
// spot 12 at location 5, which has no icon.
class MapObjectsTest : public town::testing::MapSceneFixture {
protected:
    void SetUp() override {
        MapSceneFixture::SetUp();
        auto& master = playerdata_testing::Master();
        // The last two columns are the position in hundredths of a unit: 100, 100 puts location 1
        // at (1, 1) and -100, 200 puts location 2 at (-1, 2).
        master.Location = Rows<LocationMaster>({{1, std::nullopt, std::nullopt, 100, 100},
                                                {2, std::nullopt, std::nullopt, -100, 200},
                                                {3, std::nullopt, std::nullopt, 1250, -300}});
        master.Spot = Rows<SpotMaster>({{11, 1, 0, 0, 0, 0, 0, 0, 0}, {12, 5, 0, 0, 0, 0, 0, 0, 0}});
    }
    // Looks at direct children by name and skips inactive ones, so the result holds the icons in
    // flight under that object at this moment.
    std::vector<engine::GameObject*> Flying(engine::GameObject& under) const {
        std::vector<engine::GameObject*> icons;
        engine::Transform& parent = under.GetTransform();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::GameObject& child = parent.GetChild(i).GetGameObject();
            if (child.Name() == MapDropAnimation::IconTemplate && child.ActiveInHierarchy())
                icons.push_back(&child);
        }
        return icons;
    }
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static float Alpha(const engine::Text& text) { return text.GetColor().a; }
    static DroppedItemEvent Drop(bool spot, bool trunk, bool production, int32_t target) {
        DroppedItemEvent event;
        event.IsSpotReward = spot;
        event.IsTrunkReward = trunk;
        event.IsProductionReward = production;
        event.TargetId = target;
        // Two entries make two icons: the tests expect one icon per entry, however many rubies it
        // holds.
        event.ItemList = {ItemData(ItemType::Material, 3, 1), ItemData(ItemType::Ruby, 0, 5)};
        return event;
    }
};

TEST_F(MapObjectsTest, ALocationStandsAtItsRowWithItsPictureAndItsNameShowsWhileAFingerIsDown) {
    const size_t before = view().Locations().size();
    presenter().AddLocation({3, 99});
    ASSERT_EQ(view().Locations().size(), before + 1) << "a location without its row gets no icon";
    MapLocation& icon = *view().GetLocation(3);
    const Vector3 at = icon.GetGameObject().GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 12.5f);
    EXPECT_FLOAT_EQ(at.y, -3.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);

    engine::testing::TestBundle own("location_3");
    own.Sprite("location_3");
    AddBundle(own);
    engine::testing::TestBundle skin("location_skin_3");
    skin.Sprite("location_skin_3");
    AddBundle(skin);
    // Skin 0 selects the location's own picture; skin 3 loads the sprite named after the skin.
    icon.SetSkin(0);
    EXPECT_EQ(SpriteName(icon.GetParts().image->GetSprite()), "location_3");
    icon.SetSkin(3);
    EXPECT_EQ(SpriteName(icon.GetParts().image->GetSprite()), "location_skin_3");

    engine::Text& name = *icon.GetParts().name;
    RunFrames(1);
    EXPECT_EQ(name.GetText(), TextManager::Get("location_3"));
    EXPECT_EQ(Alpha(name), 0);
    _input.TouchDown(0, {1700, 200});
    _input.Frame(10);  // 1/6 s: still waiting
    EXPECT_EQ(Alpha(name), 0);
    // 25 frames after the touch the fade is under way, and after 60 it is complete.
    _input.Frame(15);  // within the fade
    EXPECT_GT(Alpha(name), 0.2f);
    EXPECT_LT(Alpha(name), 0.9f);
    _input.Frame(35);
    EXPECT_FLOAT_EQ(Alpha(name), 1);
    _input.TouchUp(0, {1700, 200});
    // Fading out has no such wait: 6 frames after the release the name is already partly gone, and
    // after 14 it is invisible.
    _input.Frame(6);
    EXPECT_GT(Alpha(name), 0.2f);
    EXPECT_LT(Alpha(name), 0.9f);
    _input.Frame(8);
    EXPECT_FLOAT_EQ(Alpha(name), 0);

    // A finger on an icon squashes it, and it springs back to the scale it woke with.
    engine::Transform& tapped = view().GetLocation(1)->GetGameObject().GetTransform();
    _input.TouchDown(0, ScreenOf(tapped.Position()));
    _input.Frame(6);
    EXPECT_GT(tapped.LocalScale().x, 1.01f);
    EXPECT_LT(tapped.LocalScale().y, 0.99f);
    // The spring back happens with the finger still down; the release comes afterwards.
    _input.Frame(20);
    EXPECT_FLOAT_EQ(tapped.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(tapped.LocalScale().y, 1);
    _input.TouchUp(0, ScreenOf(tapped.Position()));
    _input.Frame(1);
}

TEST_F(MapObjectsTest, FocusingASpotBlocksInputForTheCentringAndReportsItOnce) {
    presenter().FocusSpot(12);  // its location has no icon
    presenter().FocusSpot(99);  // no row
    // A second of frames gives a late report or block the chance to show up.
    RunFrames(60);
    EXPECT_FALSE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_TRUE(TakeEvents().empty());

    town.camera->SetOrthographicSize(3);
    presenter().FocusSpot(11);
    EXPECT_TRUE(Nimbel::UI::GlobalCanvas::IsBlocking());
    // The block holds at 0.6 s and is gone at 0.8 s, when the spot has been reported and the
    // camera stands on location 1 at (1, 1).
    RunFrames(36);  // 0.6 s
    EXPECT_TRUE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_TRUE(TakeEvents().empty());
    RunFrames(12);
    EXPECT_FALSE(Nimbel::UI::GlobalCanvas::IsBlocking());
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"spot 11"});
    const Vector3 camera = town.camera->GetTransform().Position();
    EXPECT_NEAR(camera.x, 1, 1e-3);
    EXPECT_NEAR(camera.y, 1, 1e-3);
    RunFrames(60);
    EXPECT_TRUE(TakeEvents().empty());

    // The guide: its mark, and the camera on the icon raised by 0.2 over a second.
    presenter().ShowLocationGuide(2);
    MapLocation& guided = *view().GetLocation(2);
    EXPECT_TRUE(guided.GetParts().guideMark->ActiveSelf());
    // At 30 frames the camera is still moving; at 62 it rests on location 2, with y 2 + 0.2 = 2.2.
    RunFrames(30);
    EXPECT_TRUE(town.cameraController->IsCentering());
    RunFrames(32);
    EXPECT_FALSE(town.cameraController->IsCentering());
    EXPECT_NEAR(town.camera->GetTransform().Position().x, -1, 1e-3);
    EXPECT_NEAR(town.camera->GetTransform().Position().y, 2.2f, 1e-3);
    presenter().HideLocationGuide();
    EXPECT_FALSE(guided.GetParts().guideMark->ActiveSelf());
}

TEST_F(MapObjectsTest, AnOpenedTrunkFadesAndLeavesTheMapUntilItIsSetAgain) {
    MapTrunk& trunk = *parts().mapBonusObject->Trunk();
    EXPECT_FALSE(trunk.GetGameObject().ActiveSelf());
    presenter().AddTrunk();
    ASSERT_TRUE(trunk.GetGameObject().ActiveSelf());
    const Vector3 at = parts().mapBonusObject->GetTrunkPosition();
    EXPECT_EQ(at, (Vector3{3, 2, 0})) << "the tiny town's one trunk point";
    // A tap is reported as a screen tap first and then as a trunk tap; once the trunk is gone, the
    // same tap gives the first alone.
    TapWorld(at);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "trunk"}));

    presenter().OpenTrunk(Drop(false, true, false, 0));
    RunFrames(1);
    const MapTrunk::Parts& chest = trunk.GetParts();
    EXPECT_FALSE(chest.close->GetGameObject().ActiveSelf());
    EXPECT_TRUE(chest.open->GetGameObject().ActiveSelf());
    EXPECT_TRUE(chest.openEffect->IsPlaying());
    EXPECT_TRUE(parts().mapAudio->DropItem()->IsPlaying());
    // Read one frame after the opening, so the icons are still close to the trunk they fly from.
    const auto icons = Flying(view().GetGameObject());
    ASSERT_EQ(icons.size(), 2u);
    for (engine::GameObject* icon : icons) EXPECT_LT(Distance(icon->GetTransform().Position(), at), 0.5f);
    // Counted from the opening, the open picture is still opaque after 55 frames, partly faded
    // after 85 and gone with its object after 125.
    RunFrames(54);  // 0.9 s
    EXPECT_FLOAT_EQ(chest.open->GetColor().a, 1);
    RunFrames(30);
    EXPECT_GT(chest.open->GetColor().a, 0.2f);
    EXPECT_LT(chest.open->GetColor().a, 0.8f);
    RunFrames(40);
    EXPECT_FALSE(trunk.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Flying(view().GetGameObject()).empty()) << "every icon has faded and gone";
    TapWorld(at);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"screen"});

    // Setting the trunk again turns the same object back on and swaps the pictures back, closed
    // shown and open hidden.
    presenter().AddTrunk();
    EXPECT_TRUE(trunk.GetGameObject().ActiveSelf());
    EXPECT_TRUE(chest.close->GetGameObject().ActiveSelf());
    EXPECT_FALSE(chest.open->GetGameObject().ActiveSelf());
}

TEST_F(MapObjectsTest, ReceivedItemsFlyFromWhereTheyCameFrom) {
    engine::GameObject& mapObject = view().GetGameObject();
    engine::GameObject& layer = building().GetGameObject();
    // A spot reward flies from its location's icon, or from the origin when the location has none.
    presenter().AddDroppedItem(Drop(true, false, false, 1));
    RunFrames(1);
    for (engine::GameObject* icon : Flying(mapObject))
        EXPECT_LT(Distance(icon->GetTransform().Position(), {1, 1, 0}), 0.5f);
    // Three seconds let the first flights end, so the next count holds new icons alone.
    RunFrames(180);
    presenter().AddDroppedItem(Drop(true, false, false, 5));
    RunFrames(1);
    ASSERT_EQ(Flying(mapObject).size(), 2u);
    for (engine::GameObject* icon : Flying(mapObject))
        EXPECT_LT(Distance(icon->GetTransform().Position(), {0, 0, 0}), 0.5f);
    RunFrames(180);

    // A production reward is the production layer's alone, also when it is flagged as a spot's.
    const DroppedItemEvent both = Drop(true, false, true, 4);
    // Both layers get the same event, and the map must leave it alone, or the items would fly
    // twice.
    presenter().AddDroppedItem(both);
    building().AddDroppedItem(both);
    RunFrames(1);
    EXPECT_TRUE(Flying(mapObject).empty());
    const auto fromBuilding = Flying(layer);
    ASSERT_EQ(fromBuilding.size(), 2u);
    const Vector3 production = building().GetProduction(4)->GetGameObject().GetTransform().Position();
    for (engine::GameObject* icon : fromBuilding)
        EXPECT_LT(Distance(icon->GetTransform().Position(), production), 0.5f);

    // Destroying the view ends its flights with it.
    presenter().AddDroppedItem(Drop(false, false, false, 0));
    RunFrames(1);
    ASSERT_EQ(Flying(mapObject).size(), 2u);
    // The icons lose their parent in mid-flight; the frames after this compare no value and just
    // have to run through without a flight touching a destroyed object.
    GetEngine().Destroy(mapObject);
    RunFrames(120);
}

// A friend's town: no edit mode, no productions; the map shows the layout and reports location taps.
class FriendTownTest : public town::testing::MapSceneFixture {
protected:
    // Switches off editing, productions and residents, so the map has to run without the edit
    // canvas.
    TownScene::Options SceneOptions() const override {
        return {.editable = false, .productions = false, .residents = false};
    }
    MapEditData Layout() const override {
        MapEditData layout;
        layout.placedDecoList = {DecoData(11, {1, -1}, true)};
        return layout;
    }
};

TEST_F(FriendTownTest, TheMapWorksWithoutEditModeOrProductions) {
    ASSERT_EQ(view().DecoList().size(), 1u);
    EXPECT_EQ(view().DecoList()[0]->TileCoord, (TileCoordinate{1, -1}));
    EXPECT_EQ(parts().uiCanvas.Get(), nullptr);
    // The taps hit location 1, the deco and an empty place in turn. Only the location adds its own
    // event; the deco gives just the screen event, as nothing can be picked up outside edit mode.
    TapWorld({1, 1, 0});
    TapWorld(view().TileToWorld({1, -1}) + Vector3{0, 0.25f, 0});
    TapWorld({-3, 1, 0});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "location 1", "screen", "screen"}));
    EXPECT_EQ(model().Mode(), MapModel::EditMode::None);
}

}  // namespace
