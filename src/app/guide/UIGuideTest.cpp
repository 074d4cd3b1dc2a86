/*
 * Drives one freshly instantiated guide, or its window directly, and reads back the object tree,
 * the window's size and the mesh. SetUp registers the template before instantiating it and centres
 * a 200 x 100 button at world (500, 300); many expected numbers follow from that button, the 1920
 * x 1080 frame, the 130 size offset and the 120 arrow offset. Animations advance as the tests run
 * frames, so a value read straight after a call shows what the call itself did.
 */
#include "app/guide/UIGuide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/stack/UITemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The shipped guide over a 1920 x 1080 overlay canvas, where world units are screen pixels; the guide's
// frame is the whole screen, centred at (960, 540).
class UIGuideTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        auto& templates = GetEngine().GetTemplates();
        UIGuide::RegisterTemplate(templates, "UIGuide");
        canvas = &GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
        canvas->Refresh();
        engine::GameObject& button = GetEngine().CreateObject("Button", &canvas->GetTransform());
        target = &engine::RectTransform::Ensure(button);
        target->SetSizeDelta({200, 100});
        // Anchored positions count from the screen's centre here, so (-460, -240) puts the button
        // at world (500, 300).
        target->SetAnchoredPosition({500 - 960, 300 - 540});
        guide = GetEngine().Instantiate<UIGuide>("UIGuide", &canvas->GetTransform());
        root = &guide->GetTransform();
    }

    engine::GameObject& Part(const char* path) const { return root->Find(path)->GetGameObject(); }
    engine::Transform& Container() const { return Part("Container").GetTransform(); }
    engine::Transform& Arrow() const { return Part("Container/Arrow").GetTransform(); }
    engine::RectTransform& Window() const { return *engine::RectTransform::Of(Part("Highlight")); }
    Vector2 WindowCentre() const {
        Vector3 p = Window().GetTransform().Position();
        return {p.x, p.y};
    }
    // Waits for IsAnimation to turn false, which happens in the tween's completion; by then a show
    // has also placed its arrow. The 60 bounds the wait.
    void Finish() {
        RunUntil([&] { return !guide->IsAnimation(); }, 60);
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* target = nullptr;
    UIGuide* guide = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(UIGuideTest, AWokenGuideHidesItsArrowAndWindow) {
    EXPECT_FALSE(Part("Container").ActiveSelf());
    EXPECT_FALSE(Part("Highlight").ActiveSelf());
    EXPECT_EQ(guide->MaxSize(), Vector2(3840, 2160));
    EXPECT_FALSE(guide->IsAnimation());
}

TEST_F(UIGuideTest, TheArrowStandsAboveItsTargetTurnedWithTheGuide) {
    struct Case {
        float angle;
        Vector2 offset;
    };
    // A turn of -45 degrees sends (0, 120) equally far right and up: 120 / sqrt(2) is about 84.85
    // each.
    const float d = 120 / std::sqrt(2.0f);
    const Case cases[] = {{0, {0, 120}}, {-45, {d, d}}, {90, {-120, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        guide->ShowGuide(*target, false, c.angle);
        EXPECT_TRUE(Part("Container").ActiveSelf());
        Vector3 local = Container().LocalPosition();
        EXPECT_NEAR(local.x, -460 + c.offset.x, 1e-3f);
        EXPECT_NEAR(local.y, -240 + c.offset.y, 1e-3f);
        // Angles are compared modulo a full turn, so 315 read back for -45 differs by 360 and
        // counts as equal.
        EXPECT_NEAR(std::remainder(Container().LocalEulerAngles().z - c.angle, 360.0f), 0, 1e-3f);
    }
    // Without the highlight the window is left as it was.
    EXPECT_FALSE(Part("Highlight").ActiveSelf());

    guide->ShowGuide(*target, true, 0);
    EXPECT_TRUE(Part("Highlight").ActiveSelf());
    EXPECT_EQ(WindowCentre(), Vector2(500, 300));
    EXPECT_EQ(Window().SizeDelta(), Vector2(330, 230));
    EXPECT_FALSE(guide->IsAnimation());

    guide->HideGuide();
    EXPECT_FALSE(Part("Container").ActiveSelf());
    EXPECT_FALSE(Part("Highlight").ActiveSelf());
    // KillAll returns how many tweens had the arrow as their target, so 0 means none was left.
    EXPECT_EQ(engine::Tween::KillAll(&Arrow()), 0);  // the bob stopped with it
}

TEST_F(UIGuideTest, WhatTheArrowPointsAtIsKnownOnlyWhileItIsOnShow) {
    EXPECT_FALSE(guide->PointedAt());
    EXPECT_EQ(guide->PointedTarget(), nullptr);

    guide->ShowGuide(*target, false, 0);
    EXPECT_EQ(guide->PointedAt(), Vector2(500, 300));
    EXPECT_EQ(guide->PointedTarget(), target);

    // A bare position that a moving target is followed by names no element.
    guide->SetHighlightPosition({700, 200});
    EXPECT_EQ(guide->PointedAt(), Vector2(700, 200));
    EXPECT_EQ(guide->PointedTarget(), nullptr);

    // The window closes in first; the arrow comes, at its target, once it has.
    guide->ShowHighlightAnimation(*target, true);
    Finish();
    EXPECT_EQ(guide->PointedAt(), Vector2(500, 300));
    EXPECT_EQ(guide->PointedTarget(), target);

    guide->HideGuide();
    EXPECT_FALSE(guide->PointedAt());
    EXPECT_EQ(guide->PointedTarget(), nullptr);
}

TEST_F(UIGuideTest, TheArrowBobsOnceHoweverOftenItIsPlaced) {
    guide->ShowGuide(*target, true, 0);
    float bobTo = Arrow().Position().y;
    RunFrames(15);  // a quarter second into the first half-second pass
    float y = Arrow().LocalPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, bobTo);

    // A target that moves every frame carries the window and the arrow along; one bob at a time.
    for (int i = 1; i <= 10; ++i) {
        guide->SetHighlightPosition({500.0f + 10 * i, 300});
        RunFrames(1);
    }
    EXPECT_EQ(WindowCentre(), Vector2(600, 300));
    EXPECT_EQ(guide->CurrentPosition(), Vector2(600, 300));
    EXPECT_NEAR(Container().LocalPosition().x, 600 - 960, 1e-3f);
    // One ShowGuide and ten moves placed the arrow eleven times; a count of 1 shows that each
    // placement killed the bob before it.
    EXPECT_EQ(engine::Tween::KillAll(&Arrow()), 1);
}

TEST_F(UIGuideTest, TheWindowClosesOnItsTargetAndThenShowsTheArrow) {
    guide->ShowHighlightAnimation(*target, true);
    EXPECT_TRUE(guide->IsAnimation());
    EXPECT_TRUE(Part("Highlight").ActiveSelf());
    // No frame has run yet, so the call itself has opened the window to 3840 x 2160.
    EXPECT_EQ(Window().SizeDelta(), guide->MaxSize());
    EXPECT_EQ(WindowCentre(), Vector2(500, 300));
    // Six frames are about 0.1 s, half of the 0.2 s close, so the width has to lie strictly
    // between 3840 and 330.
    RunFrames(6);
    Vector2 midway = Window().SizeDelta();
    EXPECT_LT(midway.x, 3840);
    EXPECT_GT(midway.x, 330);
    EXPECT_FALSE(Part("Container").ActiveSelf());
    Finish();
    EXPECT_FALSE(guide->IsAnimation());
    EXPECT_EQ(Window().SizeDelta(), Vector2(330, 230));
    EXPECT_TRUE(Part("Container").ActiveSelf());
    EXPECT_NEAR(Container().LocalPosition().y, -240 + 120, 1e-3f);

    // Without showGuide the arrow stays hidden.
    guide->HideGuide();
    // The overload with a bare position takes the size as given: 50 x 50 stays 50 x 50, with no
    // 130 added.
    guide->ShowHighlightAnimation({100, 100}, {50, 50}, false);
    Finish();
    EXPECT_FALSE(Part("Container").ActiveSelf());
    EXPECT_EQ(Window().SizeDelta(), Vector2(50, 50));
}

TEST_F(UIGuideTest, TheHideCallbackComesInRealTimeAfterTheWindowHasOpened) {
    guide->ShowHighlightAnimation(*target, true);
    Finish();
    int done = 0;
    guide->HideHighlightAnimation([&] { ++done; });
    EXPECT_TRUE(guide->IsAnimation());
    EXPECT_FALSE(Part("Container").ActiveSelf());  // the arrow goes at once
    Finish();
    EXPECT_EQ(Window().SizeDelta(), guide->MaxSize());
    EXPECT_FALSE(Part("Highlight").ActiveSelf());
    // The window has opened, but the 0.3 s wait has only begun.
    EXPECT_EQ(done, 0);

    // With scaled time stopped, only a wait in real time can end. Fifteen frames are 0.25 s, short
    // of 0.3 s; five more make about 0.33 s.
    GetEngine().GetTime().SetTimeScale(0);
    RunFrames(15);
    EXPECT_EQ(done, 0);
    RunFrames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(UIGuideTest, AShowDuringAHideStopsTheHideAndItsCallback) {
    guide->ShowHighlightAnimation(*target, false);
    Finish();
    int done = 0;
    guide->HideHighlightAnimation([&] { ++done; });
    // About 0.08 s into the 0.2 s hide, so its completion is still to come.
    RunFrames(5);
    guide->ShowAnimation(false);
    EXPECT_EQ(Window().SizeDelta(), guide->MaxSize());
    // A full second, well past the 0.5 s that the hide and its wait would have needed, so a
    // callback that survived would have run.
    RunFrames(60);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Part("Highlight").ActiveSelf());  // the hide's HideGuide never ran
    EXPECT_EQ(Window().SizeDelta(), Vector2(330, 230));
}

TEST_F(UIGuideTest, ASortingLayerGivesTheGuideOneCanvasOfItsOwn) {
    guide->SetSortingLayer("Front");
    guide->SetSortingLayer("Tutorial");
    auto canvases = guide->GetGameObject().GetComponents<engine::Canvas>();
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_TRUE(canvases[0]->OverrideSorting());
    EXPECT_EQ(canvases[0]->SortingLayerName(), "Tutorial");
}

TEST_F(UIGuideTest, TheWindowMeshIsAFullScreenFrameAroundAClearCentre) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect(0, 0, 256, 256);
    // The four sides differ, here and in the padding, so that a swapped side changes an expected
    // number.
    sprite->border = {64, 60, 62, 58};
    sprite->padding = {8, 4, 6, 2};
    sprite->pixelsPerUnit = 200;  // two sprite pixels a canvas unit: the paddings halve, the border does not
    sprite->outerUV = {0.1f, 0.2f, 0.9f, 0.8f};
    sprite->innerUV = {0.3f, 0.35f, 0.7f, 0.65f};
    auto& image = *Part("Highlight").GetComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(engine::Color(0, 0, 0, 0.5f));
    // Awake switched the window off, so it is switched on before its mesh is read.
    Part("Highlight").SetActive(true);
    Part("Highlight").GetComponent<UIHighlight>()->SetSize({500, 300}, {330, 230});

    const engine::VertexHelper& mesh = image.Mesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 12);
    // The rect runs from (-165, -115) to (165, 115). Halved paddings give the sprite's edge: -165
    // + 4 = -161, 165 - 3 = 162, -115 + 2 = -113, 115 - 1 = 114. Whole borders give the inner
    // edge: -165 + 64 = -101, 165 - 62 = 103, -115 + 60 = -55, 115 - 58 = 57.
    const Vector2 positions[12] = {{-5000, -5000}, {5000, -5000}, {-161, -113},  {162, -113},
                                   {-101, -55},    {103, -55},    {-101, 57},    {103, 57},
                                   {-161, 114},    {162, 114},    {-5000, 5000}, {5000, 5000}};
    // The far corners repeat the coordinates of the sprite's own corners, so the strips between
    // them stretch the edge texels.
    const Vector2 uvs[12] = {{0.1f, 0.2f},  {0.9f, 0.2f},  {0.1f, 0.2f},  {0.9f, 0.2f},
                             {0.3f, 0.35f}, {0.7f, 0.35f}, {0.3f, 0.65f}, {0.7f, 0.65f},
                             {0.1f, 0.8f},  {0.9f, 0.8f},  {0.1f, 0.8f},  {0.9f, 0.8f}};
    for (int32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const engine::UIVertex& v = mesh.Vertex(i);
        EXPECT_FLOAT_EQ(v.position.x, positions[i].x);
        EXPECT_FLOAT_EQ(v.position.y, positions[i].y);
        EXPECT_EQ(v.position.z, 0);
        EXPECT_EQ(v.uv0, uvs[i]);
        EXPECT_EQ(v.color, engine::Color(0, 0, 0, 0.5f));
    }
    // Eighteen triangles compared index by index, so reordering the table in UIHighlight fails
    // here even if the picture stays the same.
    const std::vector<int32_t> triangles{0,  2, 1, 1, 2, 3,  1, 3, 11, 11, 3, 9, 10, 11, 8, 8, 11, 9,
                                         10, 8, 2, 2, 0, 10, 2, 4, 3,  3,  4, 5, 3,  5,  9, 9, 5,  7,
                                         6,  8, 9, 6, 9, 7,  2, 8, 6,  2,  6, 4, 4,  7,  5, 4, 6,  7};
    EXPECT_EQ(mesh.Indices(), triangles);

    // A simple image, or one without a sprite, keeps the mesh it built itself.
    image.SetType(engine::Image::Type::Simple);
    // Four vertices are the image's own quad: ModifyMesh returned before clearing it.
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 4);
    image.SetType(engine::Image::Type::Sliced);
    image.SetSprite(nullptr);
    EXPECT_NE(image.Mesh().CurrentVertCount(), 12);
}

}  // namespace
