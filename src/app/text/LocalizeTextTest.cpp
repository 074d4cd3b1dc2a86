/*
 * Tests the label component against the English texts of the test data: lookup by key, placeholder
 * filling, line spacing and an object without a label. Make builds an object with a Text and a
 * LocalizeText and returns both, so a test can change one and read the other. Spacing is settled
 * as soon as Make returns, while the text appears only after a frame has run.
 */
#include "app/text/LocalizeText.h"

#include <gtest/gtest.h>

#include "app/text/TextManager.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Text.h"

namespace {

class LocalizeTextTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root is set before loading so that the texts come from the test data.
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
        TextManager::Instance().LoadFromFile("en");
    }

    struct Labelled {
        engine::Text& label;
        LocalizeText& localize;
    };
    // The label and its spacing must be in place before LocalizeText is added, because its Awake
    // looks for the label and adjusts the spacing right then.
    Labelled Make(LocalizeText::Values values, float lineSpacing = 1) {
        engine::GameObject& object = GetEngine().CreateObject("Label");
        auto& label = object.AddComponent<engine::Text>();
        label.SetLineSpacing(lineSpacing);
        auto& localize = object.AddComponent<LocalizeText>(std::move(values));
        return {label, localize};
    }
};

TEST_F(LocalizeTextTest, ShowsTheTextOfItsKeyFromTheFirstFrame) {
    auto [label, localize] = Make({.textKey = "item_ruby"});
    EXPECT_EQ(localize.Key(), "item_ruby");
    // Awake has run but Start waits for the first frame, so the label is still empty.
    EXPECT_EQ(label.GetText(), "");
    RunFrames(1);
    EXPECT_EQ(label.GetText(), "Ruby");

    // A key without a text is shown as the key itself.
    auto missing = Make({.textKey = "no_such_key"});
    RunFrames(1);
    EXPECT_EQ(missing.label.GetText(), "no_such_key");
}

TEST_F(LocalizeTextTest, FillsOneOrTwoPlaceholdersWhenAskedTo) {
    auto one =
        Make({.textKey = "ui_shop_limit", .replace = true, .replaceKey = "remain", .replaceString = "2"});
    auto two = Make({.textKey = "ui_shop_limit",
                     .replace = true,
                     .replaceKey = "remain",
                     .replaceString = "2",
                     .replaceKey2 = "limit",
                     .replaceString2 = "5"});
    // Here replace keeps its default of false, so the key and value are stored but not applied.
    auto off = Make({.textKey = "ui_shop_limit", .replaceKey = "remain", .replaceString = "2"});
    RunFrames(1);
    EXPECT_EQ(one.label.GetText(), "2 of ${limit} left");
    EXPECT_EQ(two.label.GetText(), "2 of 5 left");
    EXPECT_EQ(off.label.GetText(), "${remain} of ${limit} left");

    // Only the first value changes; the second keeps its 5 from the template.
    two.localize.SetReplaceValue(-3);
    EXPECT_EQ(two.label.GetText(), "-3 of 5 left");
    two.localize.SetReplaceString("1", "9");
    EXPECT_EQ(two.label.GetText(), "1 of 9 left");
    // In a replacement value "$$" stands for one dollar sign, so "$$7" is shown as "$7".
    one.localize.SetReplaceString("$$7");
    EXPECT_EQ(one.label.GetText(), "$7 of ${limit} left");
    // The setters do not switch replacement on.
    off.localize.SetReplaceString("4");
    EXPECT_EQ(off.label.GetText(), "${remain} of ${limit} left");
}

// The threshold includes 1 itself: 1.0 and 1.5 both become 0.65, while 0.9 stays although it is
// looser than 0.65.
TEST_F(LocalizeTextTest, TightensLineSpacingOfOneOrMore) {
    struct Case {
        float before;
        float after;
    };
    for (const Case c : {Case{1.0f, 0.65f}, Case{1.5f, 0.65f}, Case{0.9f, 0.9f}, Case{0.5f, 0.5f}}) {
        auto made = Make({.textKey = "item_ruby"}, c.before);
        EXPECT_FLOAT_EQ(made.label.LineSpacing(), c.after) << c.before;
    }
}

// Both Start and the setter reach UpdateText, which returns early; the last check shows that no
// label is created on the way.
TEST_F(LocalizeTextTest, WithoutALabelNothingHappens) {
    engine::GameObject& object = GetEngine().CreateObject("Bare");
    auto& localize = object.AddComponent<LocalizeText>(LocalizeText::Values{.textKey = "item_ruby"});
    RunFrames(1);
    localize.SetReplaceValue(3);
    EXPECT_EQ(object.GetComponent<engine::Text>(), nullptr);
}

}  // namespace
