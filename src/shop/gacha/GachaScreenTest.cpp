/*
 * Drives the gacha screen by taps and the back key, then checks the shown texts, the stack of
 * windows and the requests that reached the server. A test first sets the rubies and any scripted
 * replies, then calls Open, because the screen takes both in while it opens. Press taps the gacha
 * window itself and TapTop the window above it; Closed then waits for the leaving window to be
 * gone from the stack. The helpers at the top build the JSON of events and draws, so that a test
 * states just the values it checks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/text/Word.h"
#include "devserver/DevServer.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserSave.h"
#include "shop/ShopServices.h"
#include "shop/gacha/GachaConfirmDialog.h"
#include "shop/gacha/GachaPercentageContent.h"
#include "shop/gacha/GachaPercentageDialog.h"
#include "shop/gacha/GachaPresenter.h"
#include "shop/gacha/GachaResultDialog.h"
#include "shop/gacha/GachaResultItemCell.h"
#include "shop/shop/ShopPresenter.h"
#include "shop/testing/ShopFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Nimbel::UI::GlobalCanvas;

constexpr const char* kWindow = "GachaWindow";

// Counts the calls instead of opening anything, so the gacha window is still on top after the menu
// button is pressed.
struct RecordingMenu final : IShopMenu {
    int opened = 0;
    void OpenMenu() override { ++opened; }
};

// The ratio is a string in the reply, which lets the odds test pass one that is no number.
Json Prize(int32_t kind, int32_t id, int32_t amount, int32_t rarity, const char* ratio) {
    return {{"type_id", kind}, {"extra_type_id", id}, {"amount", amount}, {"rarity", rarity}, {"ratio_string", ratio}};
}
// The end time is the same for every event built here; the duration check formats this same number
// for its expected text.
Json Event(int32_t id, const char* name, int32_t price, Json prizes) {
    return {{"gacha_event_id", id}, {"name", name}, {"price", price}, {"finished_at", 1767225600}, {"items", prizes}};
}
devserver::ScriptedReply Events(Json events) {
    return devserver::ScriptedReply::Ok(Json{{"gacha_events", events}}.dump());
}
// A draw's reply of that many prizes (rarities 1, 2, ... in order) and materials, over the item set.
devserver::ScriptedReply DrawReply(int32_t prizes, int32_t materials, const Json& itemSet) {
    // Made arrays from the start: a plain Json value is null, and with a count of zero it would be
    // sent as null and not as an empty list.
    Json result = Json::array();
    Json material = Json::array();
    for (int32_t i = 0; i < prizes; ++i)
        result.push_back({{"type_id", 4}, {"extra_type_id", 1}, {"amount", i + 1}, {"rarity", i + 1}});
    // Material amounts start at 10, so six of them read x10 to x15 and cannot be mistaken for the
    // prizes' x1 to x6.
    for (int32_t i = 0; i < materials; ++i)
        material.push_back({{"type_id", 5}, {"extra_type_id", 1}, {"amount", 10 + i}});
    return devserver::ScriptedReply::Ok(Json{{"item", itemSet}, {"result", result}, {"material", material}}.dump());
}

// The gacha screen as a player uses it, against the stand-in's event: "Spring draw", 150 rubies a draw,
// prizes of rarity 5 ("2"), 4 ("18") and 3 ("80") given in turn, each with one material.
class GachaScreenTest : public shop_testing::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ShopServices::Menu.Set(menu);
    }
    // Waits until the event's reply has been handled before handing out the screen. The check
    // inside is an EXPECT because ASSERT can't be used in a function that returns a value.
    GachaPresenter& Open() {
        auto& gacha = Stack().Open<GachaPresenter>(GlobalCanvas::Prefabs().GachaWindow);
        RunFrames(1);
        EXPECT_TRUE(WaitUntilIdle());
        return gacha;
    }
    static const GachaView::Parts& Screen(GachaPresenter& gacha) { return gacha.View()->GetParts(); }
    // Taps a button of the screen and lets what it opens come in.
    ::testing::AssertionResult Press(const std::string& button) {
        if (!FinishAnimations()) return ::testing::AssertionFailure() << "the top window does not rest";
        // The tap's result is kept while the frame and the opening animation run, so the caller
        // can look at the new top window at once and still learns whether the tap landed.
        auto tapped = Tap(kWindow, button);
        RunFrames(1);
        FinishAnimations();
        return tapped;
    }
    ::testing::AssertionResult TapTop(const char* button) {
        if (!FinishAnimations()) return ::testing::AssertionFailure() << "the top window does not rest";
        // Aims at whichever window is on top and runs no frame afterwards, so a caller that
        // expects a window to leave has to wait for it, as with Closed.
        return Tap(TopName(), button);
    }
    // Waits for exactly this many windows on the stack: 1 leaves the gacha screen alone, 0 means
    // it has gone too.
    bool Closed(int32_t count) {
        return RunUntil([count] { return Stack().Count() == count; }, 200);
    }
    // The count texts found anywhere under a place, with an empty result where no cell was made.
    // Inactive objects are included, since the draw test reads the materials before their panel is
    // shown.
    static std::vector<std::string> Counts(const engine::Ref<engine::GameObject>& place) {
        std::vector<std::string> counts;
        for (engine::Text* text : place->GetComponentsInChildren<engine::Text>(true))
            if (text->GetGameObject().Name() == "ItemCount") counts.push_back(text->GetText());
        return counts;
    }

    RecordingMenu menu;
};

TEST_F(GachaScreenTest, TheScreenShowsTheFirstEventAndTheConfirmationsTheRubiesBeforeAndAfter) {
    // Two events are sent and the first must win: id 7 and its price of 150, not the 10 of the
    // second.
    Server().Script("/gacha", Events(Json::array({Event(7, "Summer draw", 150, Json::array({Prize(4, 1, 1, 3, "100")})),
                                                  Event(8, "Other draw", 10, Json::array())})));
    // Enough for one draw, leaving 899 - 150 = 749, but one ruby short of the 900 that six cost.
    HoldRubies(899);
    GachaPresenter& gacha = Open();
    const GachaView::Parts& screen = Screen(gacha);
    EXPECT_EQ(screen.gachaTitle->GetText(), "Summer draw");
    EXPECT_EQ(screen.rubyAmountOnce->GetText(), "150");
    EXPECT_EQ(screen.rubyAmountMultipleTimes->GetText(), "900");
    EXPECT_EQ(screen.duration->GetText(), "Until " + Word::DateFromTime("ui_format_gacha_period", 1767225600));
    EXPECT_EQ(screen.rubyAmount->CurrentValue(), 899);
    EXPECT_EQ(gacha.Model()->GachaData()->Id, 7);

    ASSERT_TRUE(Press("DrawOnce"));
    auto* once = Top<GachaConfirmDialog>();
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->GetParts().announcement->GetText(), "Draw 1 times for 150 rubies?");
    EXPECT_EQ(once->GetParts().beforeRuby->GetText(), "<b>899</b>");
    EXPECT_EQ(once->GetParts().afterRuby->GetText(), "<b>749</b>");
    ASSERT_TRUE(TapTop("Cancel"));
    ASSERT_TRUE(Closed(1));

    ASSERT_TRUE(Press("DrawMultipleTimes"));
    auto* shortage = Top<GachaConfirmShortageDialog>();
    ASSERT_NE(shortage, nullptr) << "six draws cost 900";
    EXPECT_EQ(shortage->GetParts().announcement->GetText(), "Draw 6 times for 900 rubies?");
    EXPECT_EQ(shortage->GetParts().beforeRuby->GetText(), "<b>899</b>");
    PressBack();
    ASSERT_TRUE(Closed(1));

    // Exactly the price of six is enough: 900 - 900 = 0 brings the ordinary confirmation and not
    // the shortage.
    HoldRubies(900);
    ASSERT_TRUE(Press("DrawMultipleTimes"));
    auto* six = Top<GachaConfirmDialog>();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->GetParts().afterRuby->GetText(), "<b>0</b>");
    PressBack();
    ASSERT_TRUE(Closed(1));
    // A few more frames give a request that was wrongly sent the time to arrive before the check
    // that there is none.
    RunFrames(5);
    EXPECT_TRUE(Server().RequestsTo("/gacha/draw").empty()) << "cancel and back send nothing";
    EXPECT_EQ(User().Ruby.GetTotal(), 900);

    ASSERT_TRUE(Press("Menu"));
    EXPECT_EQ(menu.opened, 1);
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(Closed(0));
}

TEST_F(GachaScreenTest, WithoutAnEventTheDrawsAndTheOddsDoNothing) {
    // Two ways to end up without an event: a successful reply with an empty list, and a failed
    // request.
    const devserver::ScriptedReply replies[] = {Events(Json::array()),
                                                devserver::ScriptedReply::Error(500, 9999, "Broken")};
    for (const devserver::ScriptedReply& reply : replies) {
        SCOPED_TRACE(reply.status);
        // Far more than a draw needs, so a lack of rubies can't be the reason that nothing opens.
        HoldRubies(10000);
        Server().Script("/gacha", reply);
        GachaPresenter& gacha = Open();
        EXPECT_FALSE(gacha.Model()->GachaData().has_value());
        EXPECT_EQ(Screen(gacha).gachaTitle->GetText(), "") << "as the template has it";
        for (const char* button : {"DrawOnce", "DrawMultipleTimes", "Percentage"}) {
            ASSERT_TRUE(Press(button));
            // The same presenter still on top means that no dialog was put over it.
            EXPECT_EQ(Top<GachaPresenter>(), &gacha) << button;
        }
        // The second round opens its own screen on an empty stack.
        Stack().Clear();
    }
    EXPECT_TRUE(Server().RequestsTo("/gacha/draw").empty());
}

TEST_F(GachaScreenTest, ADrawIsSentOnceTheConfirmationHasClosedAndShowsThePrizesThenTheMaterials) {
    HoldRubies(1000);
    GachaPresenter& gacha = Open();
    ASSERT_TRUE(Press("DrawOnce"));
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap(TopName(), "Ok"));
    // Just two frames, to catch the confirmation while it is still animating out; running on until
    // it has closed would miss the moment being checked.
    RunFrames(2);
    EXPECT_NE(Top<GachaConfirmDialog>(), nullptr) << "still leaving";
    EXPECT_TRUE(Server().RequestsTo("/gacha/draw").empty()) << "nothing sent before it has closed";
    ASSERT_TRUE(RunUntil([] { return Top<GachaConfirmDialog>() == nullptr; }, 200));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Server().RequestsTo("/gacha/draw").size(), 1u);
    // Compared as text, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(Server().RequestsTo("/gacha/draw").front().body, R"({"gacha_event_id":1,"count":1})");
    EXPECT_EQ(User().Ruby.GetTotal(), 850) << "the reply's item set is applied";
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Deco), 1), 1);
    // The total dropped to 850, but the screen keeps the 1000 it was given when it opened.
    EXPECT_EQ(Screen(gacha).rubyAmount->CurrentValue(), 1000) << "the screen's rubies are not followed";

    auto* result = Top<GachaResultDialog>();
    ASSERT_NE(result, nullptr);
    const GachaResultDialog::Parts& parts = result->GetParts();
    EXPECT_EQ(Counts(parts.onceItemRoot), std::vector<std::string>{"<b>x1</b>"}) << "a lone prize in the single place";
    for (const auto& place : parts.multipleItemRoots) EXPECT_TRUE(Counts(place).empty());
    auto* prize = parts.onceItemRoot->GetComponentInChildren<GachaResultItemCell>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetParts().rarity->GetText(), "SSR");
    // The rarity reads SSR and is above 4, so the cell's default srColor has replaced the
    // template's colour.
    EXPECT_EQ(prize->GetParts().rarity->GetColor(), (engine::Color{0.8867924f, 0.731147f, 0.1045746f, 1}));
    EXPECT_TRUE(parts.gachaItem->ActiveSelf());
    EXPECT_FALSE(parts.material->ActiveSelf());
    // The material's cell is already filled while its panel is hidden; the next button just swaps
    // the two panels.
    EXPECT_EQ(Counts(parts.onceMaterialRoot), std::vector<std::string>{"<b>x1</b>"});
    ASSERT_TRUE(TapTop("Next"));
    EXPECT_FALSE(parts.gachaItem->ActiveSelf());
    EXPECT_TRUE(parts.material->ActiveSelf());
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
    EXPECT_EQ(Stored(), nullptr) << "a draw saves nothing";

    // Six: the first six places in the reply's order, rarity 4 in the template's colour and a rarity with
    // no text by its key; more than the places shows as many as there are and logs the rest.
    const engine::Color plain = engine::Color::White();
    // The flag tells whether the reply holds more than the six places can take.
    struct Case {
        int32_t prizes;
        int32_t materials;
        bool logged;
    };
    // Six of both fills the places exactly and must not warn; eight prizes and seven materials
    // overflow both rows.
    for (const Case c : {Case{6, 6, false}, Case{8, 7, true}}) {
        SCOPED_TRACE(c.prizes);
        // Topped up in each round, as the 850 left by the single draw would bring the shortage
        // dialog and not the confirmation.
        HoldRubies(900);
        Server().Script("/gacha/draw", DrawReply(c.prizes, c.materials, Ledger().ItemSet(userId)));
        // A new capture for each round, so a warning belongs to the reply that caused it.
        engine::LogCapture log;
        ASSERT_TRUE(Press("DrawMultipleTimes"));
        ASSERT_TRUE(FinishAnimations());
        ASSERT_TRUE(Tap(TopName(), "Ok"));
        ASSERT_TRUE(RunUntilServed([] { return Top<GachaResultDialog>() != nullptr; }));
        EXPECT_EQ(Server().RequestsTo("/gacha/draw").back().body, R"({"gacha_event_id":1,"count":6})");
        // A reference into the open dialog, so all checks through it come before PressBack closes
        // it.
        const GachaResultDialog::Parts& six = Top<GachaResultDialog>()->GetParts();
        EXPECT_TRUE(Counts(six.onceItemRoot).empty());
        ASSERT_EQ(six.multipleItemRoots.size(), 6u);
        // With eight prizes the places still read x1 to x6: the seventh and eighth are left out,
        // and the earlier ones do not move.
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(Counts(six.multipleItemRoots[i]), std::vector<std::string>{"<b>x" + std::to_string(i + 1) + "</b>"});
            EXPECT_EQ(Counts(six.multipleMaterialRoots[i]), std::vector<std::string>{"<b>x" + std::to_string(10 + i) + "</b>"});
        }
        // Places count from 0 and the scripted rarities from 1, so place 3 holds rarity 4 and
        // place 1 holds rarity 2.
        const auto rarity = [&](int32_t place) {
            return six.multipleItemRoots[place]->GetComponentInChildren<GachaResultItemCell>()->GetParts().rarity;
        };
        EXPECT_EQ(rarity(3)->GetText(), "SR");
        EXPECT_EQ(rarity(3)->GetColor(), plain);
        EXPECT_EQ(rarity(1)->GetText(), "rarity_2");
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "more than the 6 places"), c.logged);
        ASSERT_TRUE(WaitUntilIdle());
        PressBack();
        ASSERT_TRUE(Closed(1));
    }
}

TEST_F(GachaScreenTest, TheShortagesShopButtonOpensTheRubyTabOnceTheDialogHasClosed) {
    *User().Tutorial = TutorialSave();  // the gacha's way to the shop does not ask for the tutorial
    // Less than the 150 of one draw, so even a single draw leads to the shortage dialog.
    HoldRubies(100);
    Open();
    ASSERT_TRUE(Press("DrawOnce"));
    ASSERT_NE(Top<GachaConfirmShortageDialog>(), nullptr);
    ASSERT_TRUE(TapTop("Shop"));
    RunFrames(1);
    EXPECT_NE(Top<GachaConfirmShortageDialog>(), nullptr) << "the shop waits for the dialog to go";
    ASSERT_TRUE(RunUntil([] { return Top<ShopPresenter>() != nullptr; }, 200));
    RunFrames(1);
    EXPECT_EQ(Top<ShopPresenter>()->Model()->CurrentTab, ShopType::Ruby);
    // The shop lies over the gacha screen, which stays open beneath it.
    EXPECT_EQ(Stack().Count(), 2);
    EXPECT_TRUE(Server().RequestsTo("/gacha/draw").empty());

    // The screen's own shop button, the same way.
    ASSERT_TRUE(FinishAnimations());
    // The shop is named outright because Press taps nothing but the gacha window.
    ASSERT_TRUE(Tap("ShopWindow", "Close"));
    ASSERT_TRUE(Closed(1));
    ASSERT_TRUE(Press("Shop"));
    ASSERT_NE(Top<ShopPresenter>(), nullptr);
    EXPECT_EQ(Top<ShopPresenter>()->Model()->CurrentTab, ShopType::Ruby);
}

TEST_F(GachaScreenTest, TheOddsListTheRaritiesHighestFirstThenEachPrize) {
    // Rarities come unsorted and one ratio is no number, so the sums, the order and the fallback
    // to 0 are all seen in one table.
    Server().Script("/gacha", Events(Json::array({Event(3, "Odds", 10, Json::array({Prize(4, 1, 1, 3, "1.5"),
                                                                                      Prize(4, 2, 1, 3, "1.5"),
                                                                                      Prize(4, 3, 1, 5, "2"),
                                                                                      Prize(5, 1, 1, 1, "abc"),
                                                                                      Prize(5, 2, 1, 1, "33.333333")}))})));
    Open();
    ASSERT_TRUE(Press("Percentage"));
    auto* dialog = Top<GachaPercentageDialog>();
    ASSERT_NE(dialog, nullptr);
    engine::RecycledList& list = *dialog->GetParts().scroller;
    ASSERT_EQ(list.NumberOfCells(), 1);
    // The whole table is a single cell of the list, which hands it out by its base type; hence the
    // cast.
    auto* content = dynamic_cast<GachaPercentageContent*>(list.GetCellViewAtDataIndex(0));
    ASSERT_NE(content, nullptr);
    const GachaPercentageContent::Parts& table = content->GetParts();
    // Reads the visible rows in child order, skipping inactive children and those without a
    // percentage cell. The name is added when its object is active, so a rarity row reads SSR 2%
    // and a prize row has the name after it.
    const auto rows = [](engine::GameObject& parent) {
        std::vector<std::string> texts;
        for (size_t i = 0; i < parent.GetTransform().ChildCount(); ++i) {
            engine::GameObject& child = parent.GetTransform().GetChild(i).GetGameObject();
            auto* cell = child.GetComponent<GachaPercentageCell>();
            if (!cell || !child.ActiveSelf()) continue;
            const auto& parts = cell->GetParts();
            std::string row = parts.rarity->GetText() + " " + parts.percentage->GetText();
            if (parts.itemName->GetGameObject().ActiveSelf()) row += " " + parts.itemName->GetText();
            texts.push_back(row);
        }
        return texts;
    };
    // One row for each rarity with its ratios added up: 1.5 + 1.5 = 3 for R, and 0 + 33.333333 for
    // rarity 1, shown to seven digits.
    EXPECT_EQ(rows(*table.rarities), (std::vector<std::string>{"SSR 2%", "R 3%", "rarity_1 33.33333%"}));
    // The prizes keep the reply's order and are not sorted by rarity; the ratio abc shows as 0%.
    EXPECT_EQ(rows(*table.items),
              (std::vector<std::string>{"R 1.5% " + Word::ItemName(ItemType::Booster, 1).Name.value_or(""),
                                        "R 1.5% " + Word::ItemName(ItemType::Booster, 2).Name.value_or(""),
                                        "SSR 2% " + Word::ItemName(ItemType::Booster, 3).Name.value_or(""),
                                        "rarity_1 0% " + Word::ItemName(ItemType::Material, 1).Name.value_or(""),
                                        "rarity_1 33.33333% " + Word::ItemName(ItemType::Material, 2).Name.value_or("")}));

    const float cell = content->CellHeight;
    EXPECT_EQ(cell, GachaPercentageContent::RowHeight);
    EXPECT_EQ(table.itemsRoot->AnchoredPosition().y, -GachaPercentageContent::BaseHeight / 2 - 20 - 3 * cell)
        << "below the three rarity rows";
    // Eight rows in all: three rarities and five prizes.
    EXPECT_EQ(content->GetContentHeight(), GachaPercentageContent::BaseHeight + 8 * cell);
    EXPECT_EQ(engine::RectTransform::Of(content->GetGameObject())->GetRect().height, content->GetContentHeight())
        << "the size the list asked for before the cell existed is the one built";
    // Each rarity row a row lower than the one before, each prize row likewise in its block.
    const auto y = [](engine::GameObject& parent, int index) {
        return engine::RectTransform::Of(parent.GetTransform().GetChild(index).GetGameObject())->AnchoredPosition().y;
    };
    // A lower row has the smaller y, so the earlier row minus the later one gives plus one row
    // height.
    EXPECT_EQ(y(*table.rarities, 2) - y(*table.rarities, 3), cell);
    EXPECT_EQ(y(*table.items, 0) - y(*table.items, 1), cell);

    ASSERT_TRUE(TapTop("Close"));
    ASSERT_TRUE(Closed(1));
}

}  // namespace
