/*
 * Tests the developer tools on rows built in code under the global canvas's overlay. A test makes
 * the row first, then its children, and adds the component last, so that its parts exist by the
 * time it wakes. The rows are then tapped by path through simulated input or called directly, and
 * labels, events and the user's counts are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/time/DateUtil.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "title/debug/DebugItemEdit.h"
#include "title/debug/DebugMenu.h"
#include "title/debug/DebugOverlay.h"
#include "title/debug/DebugSceneButton.h"
#include "title/debug/DebugValueEdit.h"
#include "title/testing/TitleFixture.h"

namespace {

using engine::GameObject;
using Nimbel::UI::GlobalCanvas;

// Developer rows as a template lays them out: buttons side by side on the global canvas's overlay.
engine::Button& Button(GameObject& parent, const std::string& name, float x) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = engine::RectTransform::Ensure(object);
    // The item row places its buttons 200 apart; at a width of 150 that leaves a gap of 50, so a
    // tap on one does not touch its neighbour.
    rect.SetSizeDelta({150, 80});
    rect.SetAnchoredPosition({x, 0});
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

engine::Text& Label(GameObject& parent, const std::string& name) {
    auto& text = parent.CreateChild(name).AddComponent<engine::Text>();
    // A label takes no part in raycasts, so one that lies over a button does not catch the
    // button's tap.
    text.SetRaycastTarget(false);
    return text;
}

GameObject& Row(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    engine::RectTransform::Ensure(*root).SetSizeDelta({1800, 100});
    // Ownership of the root passes to the engine, and the row lands under Overlay, where the paths
    // built by TapRow begin. Use the returned reference from here on, since root is empty after
    // the move.
    return engine::Engine::Instance().Instantiate(std::move(root), &GlobalCanvas::Instance()
                                                                        ->GetGameObject()
                                                                        .GetTransform()
                                                                        .Find("Overlay")
                                                                        ->GetGameObject()
                                                                        .GetTransform());
}

class DebugToolsTest : public title_testing::TitleFixture {
protected:
    void TearDown() override {
        // The tab is static and would otherwise carry the page chosen in one test into the next.
        DebugMenu::currentTab.clear();
        TitleFixture::TearDown();
    }
    ::testing::AssertionResult TapRow(const std::string& row, const std::string& button) {
        return _input.ClickButton("GlobalCanvas/Overlay/" + row + "/" + button);
    }
    DebugMenu& MakeMenu(std::optional<DebugMenu::CloudBuildManifest> manifest = std::nullopt) {
        GameObject& root = Row("DebugMenu");
        DebugMenu::Parts parts;
        parts.infoView = &root.CreateChild("Info");
        parts.dataView = &root.CreateChild("Data");
        parts.testView = &root.CreateChild("Test");
        parts.puzzleView = &root.CreateChild("Puzzle");
        parts.topInfo = &Label(root, "TopInfo");
        parts.buildInfo = &Label(root, "BuildInfo");
        // A known text, set before the menu exists, shows whether the menu overwrote it: without a
        // build record it has to stay.
        parts.buildInfo->SetText("local build");
        // The page object and this text are both named Info. The parts point at each of them
        // directly, so the shared name does no harm, but a lookup by name could not tell them
        // apart.
        parts.info = &Label(root, "Info");
        parts.uiStack = &Stack();
        parts.popup = Nimbel::UI::UITemplates::CommonPopupSmall;
        parts.buildManifest = std::move(manifest);
        return root.AddComponent<DebugMenu>(std::move(parts));
    }
};

TEST_F(DebugToolsTest, TheItemEditorsMinusButtonsNeverRaiseACountAndClearBringsItToZero) {
    GameObject& row = Row("ItemRow");
    DebugItemEdit::Parts parts{.itemType = ItemType::Material, .itemId = 7};
    parts.label = &Label(row, "Label");
    parts.plusOne = &Button(row, "PlusOne", -600);
    parts.plusTen = &Button(row, "PlusTen", -400);
    parts.minusOne = &Button(row, "MinusOne", -200);
    parts.minusTen = &Button(row, "MinusTen", 0);
    parts.clear = &Button(row, "Clear", 200);
    auto& edit = row.AddComponent<DebugItemEdit>(std::move(parts));
    // parts was moved into the editor, so the label is found again through the row. No frame is
    // run in between: the text must be there as soon as the component has been added.
    EXPECT_EQ(edit.GetGameObject()
                  .GetTransform()
                  .Find("Label")
                  ->GetGameObject()
                  .GetComponent<engine::Text>()
                  ->GetText(),
              "Name, Type:Material Id:7");
    // Subscribed before the first tap, so that the total below can be compared with the number of
    // taps.
    int updates = 0;
    (void)edit.OnUpdate().Subscribe([&](const engine::Unit&) { ++updates; });
    const auto count = [] { return UserManager::Instance().User->GetItemCount(ItemType::Material, 7); };

    // The counts run on from tap to tap, starting at 0: +10 gives 10, +1 gives 11, -1 gives 10,
    // +10 gives 20, -10 gives 10, and Clear gives 0. The second Clear covers a count that is
    // already empty, and the last PlusOne shows that adding still works afterwards.
    const std::pair<const char*, int32_t> taps[] = {{"PlusTen", 10}, {"PlusOne", 11},  {"MinusOne", 10},
                                                    {"PlusTen", 20}, {"MinusTen", 10}, {"Clear", 0},
                                                    {"Clear", 0},    {"PlusOne", 1}};
    for (const auto& [button, expected] : taps) {
        SCOPED_TRACE(button);
        const int32_t before = count();
        ASSERT_TRUE(TapRow("ItemRow", button));
        EXPECT_EQ(count(), expected);
        // The strict comparison can hold because both minus taps start above zero, from 11 and
        // from 20.
        if (std::string(button).starts_with("Minus")) {
            EXPECT_LT(count(), before);
        }
    }
    // One update for each of the eight taps, including the second Clear, which left the count at
    // 0.
    EXPECT_EQ(updates, 8);
    // Called directly, because no button sends a step of 0. The last tap left a count of 1, so the
    // step of -10 asks for more than is there; the rule tested is just that the count does not
    // rise.
    for (const int32_t step : {0, -1, -10}) {
        SCOPED_TRACE(step);
        const int32_t before = count();
        edit.AddItem(step);
        EXPECT_LE(count(), before) << "a step of zero or below never adds";
    }
    EXPECT_FALSE(Nimbel::LocalData::Exist(SaveName::UserSave)) << "the user save is not written here";
}

TEST_F(DebugToolsTest, TheValueEditorFollowsItsSliderAndHandsTheValueOnAtEachClick) {
    GameObject& row = Row("ValueRow");
    GameObject& sliderObject = row.CreateChild("Slider");
    engine::RectTransform::Ensure(sliderObject);
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The range has to be set before the editor is added, because the editor takes its first value
    // from the minimum as it wakes.
    slider.SetMinValue(3);
    slider.SetMaxValue(20);
    DebugValueEdit::Parts parts;
    parts.countLabel = &Label(row, "Count");
    parts.doButton = &Button(row, "Do", -400);
    parts.other = &Button(row, "Other", -200);
    parts.reset = &Button(row, "Reset", 0);
    parts.slider = &slider;
    auto& edit = row.AddComponent<DebugValueEdit>(std::move(parts));
    const engine::Text& label =
        *row.GetTransform().Find("Count")->GetGameObject().GetComponent<engine::Text>();
    EXPECT_EQ(edit.Value(), 3);
    EXPECT_EQ(label.GetText(), "3");

    // All three streams write into one list, so the comparison covers their order as well as their
    // values.
    std::vector<std::string> events;
    (void)edit.OnValueChanged().Subscribe([&](int32_t v) { events.push_back("do " + std::to_string(v)); });
    (void)edit.OnValueChanged2().Subscribe(
        [&](int32_t v) { events.push_back("other " + std::to_string(v)); });
    (void)edit.OnResetValue().Subscribe([&](const engine::Unit&) { events.push_back("reset"); });
    // The fraction is cut off, not rounded: 12.75 has to show as 12, where rounding would give 13.
    // The move itself adds no event to the list; the value goes out at the clicks.
    slider.SetValue(12.75f);
    EXPECT_EQ(label.GetText(), "12");
    ASSERT_TRUE(TapRow("ValueRow", "Do"));
    ASSERT_TRUE(TapRow("ValueRow", "Other"));
    ASSERT_TRUE(TapRow("ValueRow", "Reset"));
    EXPECT_EQ(events, (std::vector<std::string>{"do 12", "other 12", "reset"}));
}

TEST_F(DebugToolsTest, TheInformationPanelShowsTheServerLinesOnlyOnceAServerTimeIsKnown) {
    UserManager::Instance().User->Profile->Id = 4711;
    DebugMenu& menu = MakeMenu();
    const auto& parts = menu.GetParts();
    EXPECT_EQ(parts.topInfo->GetText(), "UserId:4711 Env:production ") << "filled as the menu becomes active";
    EXPECT_EQ(parts.buildInfo->GetText(), "local build") << "no build record leaves it as it was";
    const auto lines = [&] {
        std::vector<std::string> out;
        std::string text = parts.info->GetText();
        // Each turn takes the text up to the first break and erases it together with the break, so
        // the next search starts at the front again. A last line without its break would remain in
        // text and fail the check after the loop.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n')) {
            out.push_back(text.substr(0, at));
            text.erase(0, at + 1);
        }
        EXPECT_TRUE(text.empty()) << "every line ends with a line break";
        return out;
    };
    std::vector<std::string> shown = lines();
    // Just the daily and the weekly update lines, since no server time has been set yet.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].starts_with("デイリー更新: ")) << shown[0];
    EXPECT_NE(shown[0].find(" 次回更新: "), std::string::npos);
    EXPECT_TRUE(shown[1].starts_with("ウィークリー更新: ")) << shown[1];

    // Puts the server's clock 90 ahead of the local one, the difference the fourth line has to
    // report.
    Nimbel::DateUtil::SetServerTime(Nimbel::DateUtil::UnixTimeNow() + 90);
    UserManager::Instance().User->Profile->Id = 4712;
    // Switching the object off and on gives the menu a new activation, at which it picks up the
    // changed id and the server time.
    menu.GetGameObject().SetActive(false);
    menu.GetGameObject().SetActive(true);
    EXPECT_EQ(parts.topInfo->GetText(), "UserId:4712 Env:production ") << "each activation fills it again";
    shown = lines();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[2].starts_with("Server時刻更新: ")) << shown[2];
    EXPECT_TRUE(shown[3].starts_with("Server時刻: ")) << shown[3];
    EXPECT_TRUE(shown[3].ends_with(" 差分: 90")) << shown[3];

    // A second menu, this time with a build record. The expected text does not follow the order of
    // the fields: build number and commit come first, then the target, then the engine and Xcode
    // versions.
    DebugMenu& built = MakeMenu(DebugMenu::CloudBuildManifest{.scmCommitId = "c0ffee",
                                                              .buildNumber = "42",
                                                              .engineVersion = "2.3",
                                                              .xcodeVersion = "15",
                                                              .cloudBuildTargetName = "android"});
    EXPECT_EQ(built.GetParts().buildInfo->GetText(), "42 c0ffee, android, 2.3 15");
}

TEST_F(DebugToolsTest, TheMenuSwitchesPagesAlertsReturnsToTheTitleAndRaisesOnRequest) {
    DebugMenu& menu = MakeMenu();
    menu.SetActiveView("Data");
    const auto& parts = menu.GetParts();
    EXPECT_EQ(DebugMenu::currentTab, "Data");
    EXPECT_TRUE(parts.dataView->ActiveSelf());
    for (const auto* page : {&parts.infoView, &parts.testView, &parts.puzzleView})
        EXPECT_FALSE((*page)->ActiveSelf());
    // After the second switch, the page that was just left must be hidden and the new one shown.
    menu.SetActiveView("Puzzle");
    EXPECT_TRUE(parts.puzzleView->ActiveSelf());
    EXPECT_FALSE(parts.dataView->ActiveSelf());

    CommonPopup& alert = menu.CreateAlert();
    // Compares addresses: the popup on top has to be the very one that was returned, not just
    // another of its type.
    EXPECT_EQ(Top<CommonPopup>(), &alert);

    // ResetUser and ThrowException are static, so neither needs the menu made above. The reset
    // must ask for exactly one return to the title.
    DebugMenu::ResetUser();
    EXPECT_EQ(titleTransitions, 1);
    EXPECT_THROW(DebugMenu::ThrowException(), std::runtime_error);
}

TEST_F(DebugToolsTest, EachClickOfTheOverlaysButtonsMakesAnotherMenuOrPanel) {
    // The templates make bare objects with different names, so the names of the row's children
    // show which template a click used.
    GetEngine().GetTemplates().Register("Test/DebugMenu",
                                        [] { return std::make_unique<GameObject>("Menu"); });
    GetEngine().GetTemplates().Register("Test/PuzzlePanel",
                                        [] { return std::make_unique<GameObject>("Panel"); });
    // The row shares its name with the canvas's Overlay, so the tapped path is
    // GlobalCanvas/Overlay/Overlay/Menu. The first click adds a child also named Menu; the button
    // stands before it among the children, and the second tap still has to reach the button.
    GameObject& row = Row("Overlay");
    DebugOverlay::Parts parts;
    parts.button = &Button(row, "Menu", -200);
    parts.puzzleButton = &Button(row, "Puzzle", 200);
    parts.debugMenu = "Test/DebugMenu";
    parts.puzzleDebugPanel = "Test/PuzzlePanel";
    row.AddComponent<DebugOverlay>(std::move(parts));
    ASSERT_TRUE(TapRow("Overlay", "Menu"));
    ASSERT_TRUE(TapRow("Overlay", "Menu"));
    ASSERT_TRUE(TapRow("Overlay", "Puzzle"));
    std::vector<std::string> made;
    for (std::size_t i = 0; i < row.GetTransform().ChildCount(); ++i)
        made.push_back(row.GetTransform().GetChild(i).GetGameObject().Name());
    // The first two names are the buttons themselves; the others follow in click order, two menus
    // and one panel.
    EXPECT_EQ(made, (std::vector<std::string>{"Menu", "Puzzle", "Menu", "Menu", "Panel"}));
}

TEST_F(DebugToolsTest, TheSceneButtonShowsOnlyInItsScene) {
    GameObject& object = Row("SceneButton");
    auto& button = object.AddComponent<DebugSceneButton>("Home");
    EXPECT_FALSE(object.ActiveSelf());
    // Puzzle comes after Home to show that the button goes away again once its scene has been
    // left. The calls go straight to the component, so they reach it while its object is inactive.
    for (const auto& [scene, shown] : {std::pair{"Title", false}, {"Home", true}, {"Puzzle", false}}) {
        button.OnSceneLoaded(scene);
        EXPECT_EQ(object.ActiveSelf(), shown) << scene;
    }
}

}  // namespace
