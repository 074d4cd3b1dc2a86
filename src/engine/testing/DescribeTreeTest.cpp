/*
 * Builds a small screen with known positions, colours and texts, and compares its description with
 * literal text. The second test uses the same screen to check what InputDriver::ClickButton says
 * when a click does not arrive, since those messages contain the description. Roots are described
 * in the order SetUp creates them, so moving a line there changes the expected strings.
 */
#include "engine/testing/DescribeTree.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::testing {
namespace {

class DescribeTreeTest : public EngineFixture {
protected:
    void SetUp() override {
        // Must come first: it resets the engine in which the objects below are created.
        EngineFixture::SetUp();
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        canvas = &GetEngine().CreateObject("Screen").AddComponent<Canvas>();
        canvas->SetSortingOrder(5);
        GameObject& panel = GetEngine().CreateObject("Panel", &canvas->GetTransform());
        // No size is set, and the expected text shows 100 x 100 around the pivot, so the minimum
        // corner is (200 - 50, -100 - 50) = (150, -150).
        RectTransform::Ensure(panel).SetAnchoredPosition({200, -100});
        auto& image = panel.AddComponent<Image>();
        image.SetSprite(Sprite::Make("frame", 64, 64));
        // The last value is there for the rounding: a third is written as 0.33.
        image.SetColor({1, 0.5f, 0.25f, 1.0f / 3});
        GameObject& label = panel.CreateChild("Label");
        // Half of 20.125 is 10.0625, so the corner is written as -10.06 and the height, an exact
        // half at the third decimal, as 20.13.
        RectTransform::Ensure(label).SetSizeDelta({80, 20.125f});
        label.AddComponent<Text>().SetText("Say \"hi\"\nthen go");
        GameObject& ok = GetEngine().CreateObject("Ok", &canvas->GetTransform());
        RectTransform::Ensure(ok).SetAnchoredPosition({-400, 0});
        ok.AddComponent<Image>();
        button = &ok.AddComponent<Button>();
        // Has no rectangle and nothing to show, so its line is just the name and the inactive
        // mark.
        panel.CreateChild("Hidden").SetActive(false);
        auto& tree = GetEngine().CreateObject("Tree").AddComponent<SpriteRenderer>();
        tree.SetSprite(Sprite::Make("oak", 10, 10));
        tree.SetSortingOrder(-3);
        tree.SetSortingLayerName("Back");
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    InputDriver input;
};

TEST_F(DescribeTreeTest, WritesEachObjectOnItsOwnIndentedLineWithWhatItShows) {
    EXPECT_EQ(
        DescribeTree(canvas->GetGameObject()),
        "Screen rect=(0, 0, 1920, 1080) order=5\n"
        "  Panel rect=(150, -150, 100, 100) sprite=frame colour=(1, 0.5, 0.25, 0.33)\n"
        "    Label rect=(-40, -10.06, 80, 20.13) text=\"Say \\\"hi\\\"\\nthen go\" colour=(1, 1, 1, 1)\n"
        "    Hidden inactive\n"
        "  Ok rect=(-450, -50, 100, 100) colour=(1, 1, 1, 1) interactable=yes\n");
    button->SetInteractable(false);
    // The tree is a root of its own beside the canvas, so it appears only in the description of
    // the whole screen.
    EXPECT_EQ(DescribeScreen(), "EventSystem\n" + DescribeTree(canvas->GetGameObject()) +
                                    "Tree sprite=oak colour=(1, 1, 1, 1) order=-3 layer=Back\n");
    EXPECT_NE(DescribeScreen().find("Ok rect=(-450, -50, 100, 100) colour=(1, 1, 1, 1) interactable=no\n"),
              std::string::npos);
    EXPECT_EQ(PathOf(*Find("Screen/Panel/Label")), "Screen/Panel/Label");
}

TEST_F(DescribeTreeTest, AButtonThatIsNotClickedSaysWhyAndShowsTheScreen) {
    // Shows that the button can be clicked before anything covers it, so the later failures come
    // from what the test changes.
    ASSERT_TRUE(input.ClickButton("Screen/Ok"));

    GameObject& cover = GetEngine().CreateObject("Cover", &canvas->GetTransform());
    auto& rect = RectTransform::Ensure(cover);
    // Anchors at opposite corners with no extra size stretch the cover over the whole canvas, 1920
    // x 1080; made after the button, it catches the tap.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    cover.AddComponent<Image>();
    ::testing::AssertionResult covered = input.ClickButton("Screen/Ok");
    EXPECT_FALSE(covered);
    // The tap lands at the button's centre: the middle of the screen at (960, 540), moved by -400,
    // gives (560, 540).
    EXPECT_NE(std::string(covered.message())
                  .find("the button at Screen/Ok was not clicked: the tap at (560, 540) "
                        "reached Screen/Cover; the screen:\nEventSystem\nScreen"),
              std::string::npos)
        << covered.message();
    EXPECT_NE(std::string(covered.message()).find("\n  Cover rect=(-960, -540, 1920, 1080)"),
              std::string::npos);

    // The cover is still in place, but the button's own state is checked before what the tap
    // reaches, so the message names that.
    button->SetInteractable(false);
    ::testing::AssertionResult disabled = input.ClickButton("Screen/Ok");
    EXPECT_NE(std::string(disabled.message()).find("not clicked: it is not interactable"), std::string::npos);

    // A wrong path throws instead of returning a failed result.
    try {
        input.ClickButton("Screen/Missing");
        ADD_FAILURE() << "a missing path throws";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("no object at Screen/Missing; the screen:\nEventSystem\nScreen"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine::testing
