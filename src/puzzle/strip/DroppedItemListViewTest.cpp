/*
 * Tests how drops merge into counts, where a flight is sent, and how icons line up on their
 * 60-unit grid while tweens run. The fixture registers the icon template, sets up an icon manager
 * with four named sprites and builds a fresh strip. The tests push drops with AddItem, advance the
 * tweens with RunFrames, and read back x, scale, label text and sprite name.
 */
#include "puzzle/strip/DroppedItemListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UIServices.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;

// The helpers take the strip's own index, so 0 is the kind or treasure that was added last. Icon
// dereferences the Ref unchecked, so it needs a place whose icon was really made.
class DroppedItemListViewTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to come before the first drop, since the strip instantiates its icons from this
        // template by name.
        DroppedItemListView::RegisterIconTemplate(GetEngine().GetTemplates());
        engine::GameObject& managers = GetEngine().CreateObject("Icons");
        IconManager::Pictures pictures;
        pictures.ruby = engine::Sprite::Make("ruby", 64, 64);
        pictures.heart = engine::Sprite::Make("heart", 64, 64);
        pictures.boosterLoupe = engine::Sprite::Make("loupe", 64, 64);
        pictures.treasureBox = engine::Sprite::Make("treasure_box", 64, 64);
        // SetTreasure gets its picture through IconManager::Instance(); with no manager it would
        // set a null sprite, which Picture reports as an empty name.
        managers.AddComponent<IconManager>(std::move(pictures));
        NewStrip();
    }

    // A fresh strip on a HUD of its own.
    void NewStrip() {
        // An earlier strip is not destroyed here; _strip is just pointed at the new one, so each
        // table case starts with empty lists.
        engine::GameObject& hud = GetEngine().CreateObject("Hud");
        engine::RectTransform::Ensure(hud).SetSizeDelta({1080, 1920});
        _strip = engine::Ref<DroppedItemListView>(DroppedItemListView::Build(hud));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Nimbel::UI::UIServices::Slots().Reset();
    }

    DroppedItemListView& Strip() { return *_strip; }

    static DroppedItemData Drop(ItemType type, int32_t id, int32_t count) {
        return DroppedItemData(ItemData(type, id, count), false);
    }

    Nimbel::DroppedItemIcon& Icon(size_t index) { return *Strip().Icons().at(index); }
    float X(size_t index) { return Icon(index).Rect()->AnchoredPosition().x; }
    std::string Picture(size_t index) {
        const auto& sprite = Icon(index).Icon()->Image()->GetSprite();
        return sprite ? sprite->name : "";
    }
    // The label's text when it shows, else "".
    std::string Label(size_t index) {
        engine::Text* label = Icon(index).CountLabel();
        return label->GetGameObject().ActiveSelf() ? label->GetText() : "";
    }

private:
    engine::Ref<DroppedItemListView> _strip;
};

TEST_F(DroppedItemListViewTest, CountsShowOnlyAboveOneAndAddUpPerKindInACopyOfTheirOwn) {
    struct Case {
        const char* name;
        std::vector<DroppedItemData> drops;
        // Newest first.
        std::vector<std::string> labels;
        std::vector<std::string> pictures;
    };
    // In the last case booster 1 enters with 2, booster 2 goes in front of it with 1, and the
    // third drop raises booster 1 to 4 at index 1 without moving it. That gives the labels "" and
    // "4". The empty picture name belongs to booster 2, as the fixture supplies only the loupe for
    // boosters.
    const Case cases[] = {
        {"one of a kind", {Drop(ItemType::Heart, 1, 1)}, {""}, {"heart"}},
        {"one then two", {Drop(ItemType::Heart, 1, 1), Drop(ItemType::Heart, 1, 2)}, {"3"}, {"heart"}},
        {"five at once", {Drop(ItemType::Booster, 1, 5)}, {"5"}, {"loupe"}},
        {"rubies 5 + 3", {Drop(ItemType::Ruby, 1, 5), Drop(ItemType::Ruby, 1, 3)}, {"8"}, {"ruby"}},
        {"treasures stand alone",
         {DroppedItemData::Treasure(), DroppedItemData::Treasure()},
         {"", ""},
         {"treasure_box", "treasure_box"}},
        {"same type, other id",
         {Drop(ItemType::Booster, 1, 2), Drop(ItemType::Booster, 2, 1), Drop(ItemType::Booster, 1, 2)},
         {"", "4"},
         {"", "loupe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewStrip();
        std::vector<DroppedItemData> handedIn = c.drops;
        for (const DroppedItemData& drop : handedIn) Strip().AddItem(drop);
        // Stops the test on a wrong number of icons, before the loop indexes icons and
        // expectations side by side.
        ASSERT_EQ(Strip().Icons().size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(Label(i), c.labels[i]) << i;
            EXPECT_EQ(Picture(i), c.pictures[i]) << i;
        }
        // The game's drop records keep their own counts; only the strip's entries add up.
        for (size_t i = 0; i < handedIn.size(); ++i) EXPECT_EQ(handedIn[i].Data, c.drops[i].Data);
    }
}

TEST_F(DroppedItemListViewTest, AFlightEndsAtTheIconOfItsKindOrAtTheDummy) {
    engine::GameObject* dummy = Strip().GetParts().dummy.Get();
    ASSERT_NE(dummy, nullptr);
    const DroppedItemData firstRuby = Drop(ItemType::Ruby, 1, 5);
    const DroppedItemData secondRuby = Drop(ItemType::Ruby, 1, 3);
    // Both flights start before the first lands: both head for the dummy.
    EXPECT_EQ(Strip().TargetIcon(firstRuby), dummy);
    EXPECT_EQ(Strip().TargetIcon(secondRuby), dummy);
    Strip().AddItem(firstRuby);
    // The kind is looked up on landing, so this ruby adds to the first one, 5 + 3 = 8 on a single
    // icon, although its flight was sent to the dummy.
    Strip().AddItem(secondRuby);
    ASSERT_EQ(Strip().Icons().size(), 1u);
    EXPECT_EQ(Label(0), "8");
    // Later rubies fly to the ruby icon; treasures always to the dummy, and get an icon each.
    EXPECT_EQ(Strip().TargetIcon(Drop(ItemType::Ruby, 1, 1)), &Icon(0).GetGameObject());
    EXPECT_EQ(Strip().TargetIcon(DroppedItemData::Treasure()), dummy);
    Strip().AddItem(DroppedItemData::Treasure());
    EXPECT_EQ(Strip().TargetIcon(DroppedItemData::Treasure()), dummy);
    EXPECT_EQ(Strip().FindItemInInventory(DroppedItemData::Treasure()), -1);
    // An item of kind 0 and id 0 is no treasure entry's kind.
    EXPECT_EQ(Strip().FindItemInInventory(DroppedItemData(ItemData::Empty, false)), -1);
    // The treasure went in at the front and moved the ruby entry from index 0 to 1.
    EXPECT_EQ(Strip().FindItemInInventory(firstRuby), 1);
}

TEST_F(DroppedItemListViewTest, ANewKindEntersAtTheFirstPlaceWhileTheOthersSlideOnTheGrid) {
    Strip().AddItem(Drop(ItemType::Ruby, 1, 1));
    Strip().AddItem(Drop(ItemType::Heart, 1, 1));
    Strip().AddItem(Drop(ItemType::Booster, 1, 1));
    // No frame ran between the three drops, so the ruby's first slide was replaced before it
    // moved, yet its goal still went from 30 to 90 to 150.
    RunFrames(40);
    ASSERT_EQ(Strip().Icons().size(), 3u);
    EXPECT_FLOAT_EQ(X(0), 30);
    EXPECT_FLOAT_EQ(X(1), 90);
    EXPECT_FLOAT_EQ(X(2), 150);

    Strip().AddItem(Drop(ItemType::Booster, 2, 1));
    // Show sets the place and the zero scale at once, so both hold before a frame has run.
    EXPECT_FLOAT_EQ(X(0), 30);
    EXPECT_EQ(Icon(0).GetTransform().LocalScale().x, 0);
    RunFrames(15);
    // Half way: growing and sliding, not there yet.
    EXPECT_GT(Icon(0).GetTransform().LocalScale().x, 0.5f);
    EXPECT_LT(Icon(0).GetTransform().LocalScale().x, 1);
    EXPECT_GT(X(1), 30);
    EXPECT_LT(X(1), 90);
    // With the 15 frames above this makes 30, enough for the 0.5 s growth and slides to finish.
    RunFrames(15);
    const float expected[] = {30, 90, 150, 210};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(X(i), expected[i]) << i;
        EXPECT_FLOAT_EQ(Icon(i).GetTransform().LocalScale().x, 1) << i;
    }
}

TEST_F(DroppedItemListViewTest, PushesDuringRunningAnimationsStillEndOnTheGrid) {
    Strip().AddItem(Drop(ItemType::Ruby, 1, 1));
    // Six frames leave the 0.5 s growth unfinished, which the two asserts confirm before the next
    // push interrupts it.
    RunFrames(6);
    ASSERT_GT(Icon(0).GetTransform().LocalScale().x, 0);
    ASSERT_LT(Icon(0).GetTransform().LocalScale().x, 1);
    Strip().AddItem(Drop(ItemType::Heart, 1, 1));
    // The ruby stopped growing and snapped to full size before it slides.
    EXPECT_FLOAT_EQ(Icon(1).GetTransform().LocalScale().x, 1);
    RunFrames(6);
    // A third kind while the ruby is still sliding: the slide goes on from where it stands to 150.
    Strip().AddItem(Drop(ItemType::Booster, 1, 1));
    // The push changes the ruby's goal to 150 but does not make it jump: it still stands where the
    // slide towards 90 was cut off.
    EXPECT_GT(X(2), 30);
    EXPECT_LT(X(2), 90);
    RunFrames(40);
    EXPECT_FLOAT_EQ(X(0), 30);
    EXPECT_FLOAT_EQ(X(1), 90);
    EXPECT_FLOAT_EQ(X(2), 150);
}

}  // namespace
