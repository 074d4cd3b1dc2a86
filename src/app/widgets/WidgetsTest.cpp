/*
 * Checks small UI widgets in a running engine: icon fitting, icon lookup, badges that follow a
 * flag, and a button that opens a tip. Each test builds its objects under a fresh 1920x1080
 * canvas. The UI service slots are reset before and after each test, so a service that one test
 * registers does not reach the next. Where timing matters, the test steps the frames itself and
 * checks the state on both sides of the step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/UIServices.h"
#include "app/guide/TipsLayer.h"
#include "app/screen/UIBuilder.h"
#include "app/testing/FakePlayerState.h"
#include "app/text/TextManager.h"
#include "app/widgets/Badge.h"
#include "app/widgets/HelpButton.h"
#include "app/widgets/IconExtension.h"
#include "app/widgets/IconImage.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Nimbel::UI::UIBuilder;

class WidgetsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Nimbel::UI::UIServices::Slots().Reset();
        _canvas = &GetEngine().CreateObject("Canvas");
        engine::RectTransform::Ensure(*_canvas).SetSizeDelta({1920, 1080});
    }
    void TearDown() override {
        Nimbel::UI::UIServices::Slots().Reset();
        EngineFixture::TearDown();
    }
    engine::GameObject* _canvas = nullptr;
};

TEST_F(WidgetsTest, AnIconFitsItsBoxKeepingItsShape) {
    struct Case {
        engine::Vector2 sprite;
        engine::Vector2 box;
        engine::Vector2 size;
    };
    // The smaller of the two scales wins. A 300x100 sprite in a 200x100 box has scales 2/3 and 1,
    // so it becomes 200 by 66.67; a 40x80 sprite in a 100x300 box has 2.5 and 3.75, so it grows to
    // 100x200.
    const Case cases[] = {
        {{100, 50}, {200, 200}, {200, 100}},  {{50, 100}, {200, 200}, {100, 200}},
        {{100, 100}, {200, 200}, {200, 200}}, {{300, 100}, {200, 100}, {200, 200.0f / 3}},
        {{40, 80}, {100, 300}, {100, 200}},   {{100, 100}, {300, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.sprite.x << "x" << c.sprite.y << " in " << c.box.x << "x" << c.box.y);
        // The panel starts at 10x10, a size no case expects, so a call that left it unchanged
        // would fail every case.
        engine::Image& image = UIBuilder::ImagePanel(*_canvas, "Icon", {10, 10});
        image.SetSprite(engine::Sprite::Make("icon", c.sprite.x, c.sprite.y));
        IconExtension::SetPreferredSize(image, c.box);
        const engine::Vector2 size = engine::RectTransform::Of(image.GetGameObject())->Size();
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
    }
}

// Answers at once with a sprite named "type_id", so a test can read from the name which type and
// id the widget asked for.
class FakeIcons : public Nimbel::UI::IIconCache {
public:
    void Clear() override {}
    engine::Task<void> LoadIcon(std::string) override { co_return; }
    engine::Task<void> LoadDeco() override { co_return; }
    std::shared_ptr<const engine::Sprite> GetIcon(ItemType type, int32_t id) override {
        return engine::Sprite::Make(std::to_string(static_cast<int32_t>(type)) + "_" + std::to_string(id), 64,
                                    32);
    }
};

TEST_F(WidgetsTest, AnIconImageShowsTheCachedIconAtItsAspectAndKeepsItsTemplateSize) {
    FakeIcons icons;
    Nimbel::UI::UIServices::Icons.Set(icons);
    engine::Image& image = UIBuilder::ImagePanel(*_canvas, "Icon", {120, 90});
    auto& icon = image.GetGameObject().AddComponent<IconImage>();
    EXPECT_EQ(icon.Image(), &image);
    // Before any icon is set, the preferred size is the size the panel was built with.
    EXPECT_FLOAT_EQ(icon.PreferredSize().x, 120);
    EXPECT_FLOAT_EQ(icon.PreferredSize().y, 90);
    icon.Replace(ItemType::Material, 3001);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->name, "5_3001");
    EXPECT_TRUE(image.PreserveAspect());
    // The overload that takes the type as a number must reach the same lookup as the enum one:
    // Booster is 4 here, hence "4_2", as Material is 5 above.
    icon.Replace(static_cast<int32_t>(ItemType::Booster), 2);
    EXPECT_EQ(image.GetSprite()->name, "4_2");
}

TEST_F(WidgetsTest, ABadgeFollowsItsFlagFromItsFirstFrameUntilItIsDestroyed) {
    Nimbel::UI::testing::FakePlayerState player;
    auto& flag = player.Flag(BadgeType::ChallengeAll);
    flag.SetValue(true);
    engine::GameObject& dot = UIBuilder::Panel(*_canvas, "Badge", {30, 30});
    dot.AddComponent<Badge>(BadgeType::ChallengeAll);
    engine::GameObject& manual = UIBuilder::Panel(*_canvas, "Manual", {30, 30});
    manual.AddComponent<Badge>(BadgeType::Manual);
    // The flag drops before any frame has run. The dot is still active afterwards and goes dark
    // only with the first frame, so the badge does not act on its flag before then; from that
    // frame on, changes show at once.
    flag.SetValue(false);
    EXPECT_TRUE(dot.ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(dot.ActiveSelf());
    flag.SetValue(true);
    EXPECT_TRUE(dot.ActiveSelf());
    flag.SetValue(false);
    EXPECT_FALSE(dot.ActiveSelf());
    // The flag's changes must not touch a badge of another type.
    EXPECT_TRUE(manual.ActiveSelf());
    GetEngine().Destroy(dot);
    RunFrames(1);
    // Checked a frame after the destruction: a subscription left behind would keep the flag
    // notifying a badge that is gone.
    EXPECT_FALSE(flag.HasObservers());
}

TEST_F(WidgetsTest, AHelpButtonOpensItsTipWithItsText) {
    TextManager::Instance().LoadFromFile("en");
    engine::GameObject& layer = UIBuilder::Panel(*_canvas, "Tips", {600, 300});
    engine::GameObject& bubble = UIBuilder::Panel(layer, "Bubble", {600, 300});
    engine::Text& body = UIBuilder::Label(bubble, "Body", {560, 260});
    auto& tips = layer.AddComponent<TipsLayer>(TipsLayer::Parts{nullptr, &bubble.GetTransform(), &body});
    auto parts = UIBuilder::MakeButton(*_canvas, "Help", {0, 0}, {80, 80});
    parts.button->GetGameObject().AddComponent<HelpButton>(HelpButton::Settings{&tips, "ui_ok"});
    // The layer must be hidden before the click, or the check after it would not prove that the
    // click opened it.
    EXPECT_FALSE(layer.ActiveSelf());
    engine::PointerEventData click;
    parts.button->OnPointerClick(click);
    EXPECT_TRUE(layer.ActiveSelf());
    // Compared with the looked-up text rather than a literal, so rewording the entry does not
    // break the test.
    EXPECT_EQ(body.GetText(), TextManager::Get("ui_ok"));
}

}  // namespace
