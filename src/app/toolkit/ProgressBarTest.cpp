/*
 * Runs a ProgressBar on an image inside the engine fixture and compares its two outputs, the
 * image's fill and the stream of published values. SetUp subscribes once and collects the stream
 * in published, where the tests read the order of the steps. The animation tests start a task and
 * then advance the frames themselves. The last test needs no engine objects and covers palette and
 * layer constants.
 */
#include "app/toolkit/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Constant.h"
#include "app/stack/UIConstant.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineFixture.h"

namespace {

class ProgressBarTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject& object = GetEngine().CreateObject("Bar");
        image = &object.AddComponent<engine::Image>();
        image->SetType(engine::Image::Type::Filled);
        bar = &object.AddComponent<ProgressBar>();
        bar->SetProgressImage(image);
        (void)bar->OnValueChanged().Subscribe([this](float v) { published.push_back(v); });
    }

    engine::Image* image = nullptr;
    ProgressBar* bar = nullptr;
    std::vector<float> published;
};

TEST_F(ProgressBarTest, TheStreamCarriesTheRateAndTheImageStopsAtItsEnds) {
    bar->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    bar->SetProgress(3, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    bar->SetProgress(1, 4);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(published, (std::vector<float>{1.5f, 0, 0.25f}));
}

TEST_F(ProgressBarTest, AnAnimationStepsOncePerFrameAndEndsAtMostAtOne) {
    engine::Task<void> task = bar->ProgressAnimationAsync(0.2f, 1.4f, 0.5f, {});
    // The task runs up to its first wait as soon as it is called, so the start value is out before
    // any frame has passed.
    EXPECT_EQ(published, (std::vector<float>{0.2f}));
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 60));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    // 0.5 s at 60 frames a second: about 30 steps towards 1, then 1 itself.
    EXPECT_GE(published.size(), 31u);
    // The start value, about 30 frame steps and the closing 1 make 32, with one to spare either
    // way for rounding.
    EXPECT_LE(published.size(), 33u);
    // The last value is left out: the step before it may already have passed 1, so the closing
    // value need not be higher.
    for (size_t i = 1; i + 1 < published.size(); ++i) EXPECT_GT(published[i], published[i - 1]);
    EXPECT_FLOAT_EQ(published.back(), 1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

TEST_F(ProgressBarTest, AZeroDurationSetsBothEndsAtOnce) {
    engine::Task<void> task = bar->ProgressAnimationAsync(0.5f, 0.7f, 0, {});
    // With no duration the loop is never entered, so there is neither a wait nor a division by 0.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(published, (std::vector<float>{0.5f, 0.7f}));
}

TEST_F(ProgressBarTest, ACancelledOrDestroyedAnimationStopsWhereItIs) {
    engine::CancellationSource source;
    engine::Task<void> task = bar->ProgressAnimationAsync(0, 1, 1, source.Token());
    RunFrames(5);
    source.Cancel();
    RunFrames(2);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
    // Five frames of a one second run reach about 0.08. A cancelled task leaves at its wait and
    // never gets to the closing SetProgress, which would have published 1.
    EXPECT_LT(published.back(), 0.2f);

    published.clear();
    bar->ProgressFromTo(0, 1, 1);
    RunFrames(3);
    // Destroying the object cancels the token that ProgressFromTo passed on. Three frames reach
    // about 0.05, and the frames after it must not bring the value to 0.1.
    GetEngine().Destroy(bar->GetGameObject());
    RunFrames(3);
    EXPECT_LT(published.back(), 0.1f);
}

TEST_F(ProgressBarTest, TheBarTakesItsPaletteColour) {
    bar->SetColor(UIConstant::UIColor::BlueGreen);
    // SetColor only stores the choice; the image changes when OnValidate runs, so the test calls
    // it by hand.
    bar->OnValidate();
    EXPECT_EQ(image->GetColor(), UIConstant::BlueGreen);
}

TEST(UIConstantTest, PaletteAndLayers) {
    EXPECT_EQ(UIConstant::GetUIColor(UIConstant::UIColor::DeepBlue),
              engine::Color(61 / 255.0f, 79 / 255.0f, 149 / 255.0f));
    EXPECT_EQ(UIConstant::GetUIColor(UIConstant::UIColor::TileRed),
              engine::Color(246 / 255.0f, 64 / 255.0f, 58 / 255.0f, 0.5f));
    EXPECT_EQ(UIConstant::GetUIColor(UIConstant::UIColor::GrayTransparent20), engine::Color(0, 0, 0, 0.2f));
    // 17 and -1 are cast in as plain numbers, and both must come back as white.
    EXPECT_EQ(UIConstant::GetUIColor(static_cast<UIConstant::UIColor>(17)), engine::Color::White());
    EXPECT_EQ(UIConstant::GetUIColor(static_cast<UIConstant::UIColor>(-1)), engine::Color::White());

    EXPECT_EQ(Constant::Layer::HiddenObject, engine::Layers::NameToLayer("HiddenObject"));
    EXPECT_EQ(Constant::LayerMask::HiddenObject, 1 << Constant::Layer::HiddenObject);
    EXPECT_EQ(Constant::LayerMask::MapClickable, engine::LayerMask::GetMask({"MapClickable"}).value);
}

}  // namespace
