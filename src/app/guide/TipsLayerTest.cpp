/*
 * Takes a tip layer through opening, closing and reopening with simulated touches. The fixture
 * loads the English texts and builds an inactive layer with a blocker and a bubble. The tests then
 * follow the text, the scale and the active state as frames pass.
 */
#include "app/guide/TipsLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class TipsLayerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
        TextManager::Instance().LoadFromFile("en");
        GetEngine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();

        auto stretch = [](engine::GameObject& object) {
            auto& rect = engine::RectTransform::Ensure(object);
            // Anchors on the parent's corners with no size delta make the rect fill its parent.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
        };
        auto tree = std::make_unique<engine::GameObject>("Tips");
        stretch(*tree);
        engine::GameObject& back = tree->CreateChild("Blocker");
        stretch(back);
        // The clear image is not seen, but gives the blocker a graphic that touches can hit.
        back.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        auto& blocker = back.AddComponent<Nimbel::UI::TouchBlocker>();
        engine::GameObject& bubble = tree->CreateChild("Bubble");
        auto& body = bubble.CreateChild("Body").AddComponent<engine::Text>();
        tree->AddComponent<TipsLayer>(TipsLayer::Parts{&blocker, &bubble.GetTransform(), &body});
        // The layer starts inactive, like a closed tip, so the first ShowTips has to activate it.
        tree->SetActive(false);
        engine::GameObject& object = GetEngine().Instantiate(std::move(tree), &canvas.GetTransform());
        // The pointers are taken from the object Instantiate returns, since the tree has been
        // moved away.
        tips = object.GetComponent<TipsLayer>();
        bubbleTransform = &object.GetTransform().Find("Bubble")->GetTransform();
        text = object.GetTransform().Find("Bubble/Body")->GetGameObject().GetComponent<engine::Text>();
    }

    // One axis is enough, because ScaleTo gives all three the same value.
    float Scale() const { return bubbleTransform->LocalScale().x; }

    TipsLayer* tips = nullptr;
    engine::Transform* bubbleTransform = nullptr;
    engine::Text* text = nullptr;
    engine::testing::InputDriver input;
};

TEST_F(TipsLayerTest, ATipPopsOpenAndATapBehindItClosesIt) {
    tips->ShowTips("ui_ok", {100, 100});
    EXPECT_TRUE(tips->GetGameObject().ActiveSelf());
    EXPECT_EQ(text->GetText(), "OK");
    // No frame has passed since ShowTips, so the bubble still has the scale 0 that Awake gave it.
    EXPECT_EQ(Scale(), 0);
    // Eight frames at 60 a second last about 0.13 seconds, which covers the 0.1 second tween.
    RunFrames(8);
    EXPECT_FLOAT_EQ(Scale(), 1);

    // The tap hits the blocker, whose click calls Hide.
    input.Tap({300, 300});
    EXPECT_TRUE(tips->IsPlaying());
    EXPECT_LT(Scale(), 1);
    RunFrames(8);
    EXPECT_FALSE(tips->IsPlaying());
    EXPECT_FALSE(tips->GetGameObject().ActiveSelf());
    EXPECT_EQ(Scale(), 0);

    // A key without a text shows the key.
    tips->ShowTips("tips_unknown");
    EXPECT_EQ(text->GetText(), "tips_unknown");
}

// The closing lasts about six frames. Two frames in, a new tip, a second Hide and a touch are
// tried, and none of them may change the text or start the tween again.
TEST_F(TipsLayerTest, WhileClosingTapsAndNewTipsAreIgnored) {
    tips->ShowTips("ui_ok");
    RunFrames(8);
    tips->Hide();
    RunFrames(2);
    float closing = Scale();
    // ShowTips returns before it reaches the text, so the body keeps the old tip.
    tips->ShowTips("ui_cancel");
    EXPECT_EQ(text->GetText(), "OK");
    tips->Hide();
    input.TouchDown(0, {300, 300});
    RunFrames(1);
    input.TouchUp(0, {300, 300});
    RunFrames(1);
    EXPECT_LT(Scale(), closing);  // still closing, not restarted
    // Twelve frames have now passed since the first Hide, twice what the closing needs. Its
    // completion callback has cleared _isPlaying, which lets the next tip open.
    RunFrames(8);
    EXPECT_FALSE(tips->GetGameObject().ActiveSelf());

    // Once closed it opens again.
    tips->ShowTips("ui_cancel");
    EXPECT_EQ(text->GetText(), "Cancel");
    RunFrames(8);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

}  // namespace
