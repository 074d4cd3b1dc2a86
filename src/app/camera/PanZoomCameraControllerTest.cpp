#include "app/camera/PanZoomCameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/device/Device.h"
#include "app/guide/BackgroundMask.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace Nimbel {
namespace {

using engine::Vector2;
using engine::Vector3;
using Settings = PanZoomCameraController::Settings;

// A touch surface over the whole 1920 x 1080 screen at 160 dpi (0.5 cm is 31.5 pixels), and an orthographic
// camera looking along +z.
class PanZoomCameraTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Screen::SetDpi(160);
        Common::Device::RuntimeInitializeOnLoad();
        GetEngine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& object = GetEngine().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<engine::Camera>();
        canvas = &GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
    }

    PanZoomCameraController& Make(Settings settings = {}) {
        settings.camera = camera;
        engine::GameObject& surface = GetEngine().CreateObject("Surface", &canvas->GetTransform());
        auto& rect = engine::RectTransform::Ensure(surface);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        surface.AddComponent<engine::Image>();
        controller = &surface.AddComponent<PanZoomCameraController>(settings);
        return *controller;
    }

    // Content of 100 x 60 units with the view in its middle at size 5, far from every edge.
    PanZoomCameraController& Centred(Settings settings = {}) {
        auto& c = Make(settings);
        c.Init(7, {0, 0}, {100, 60});
        camera->SetOrthographicSize(5);
        c.SetCameraPosition({50, 30, -10});
        return c;
    }

    float UnitsPerPixel() const { return camera->OrthographicSize() / 540; }
    Vector2 CameraXY() const {
        Vector3 p = camera->GetTransform().Position();
        return {p.x, p.y};
    }
    Vector2 WorldAt(Vector2 screen) const {
        Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // The pointer streams in the order they were published.
    void Record() {
        (void)controller->OnPointerDownAction().Subscribe(
            [this](const TouchData&) { events.push_back("down"); });
        (void)controller->OnClickAction().Subscribe([this](const TouchData& t) {
            events.push_back("click");
            clicked = t;
        });
        (void)controller->OnPointerUpAction().Subscribe([this](const TouchData&) { events.push_back("up"); });
    }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    PanZoomCameraController* controller = nullptr;
    engine::testing::InputDriver input;
    std::vector<std::string> events;
    TouchData clicked;
};

engine::Touch Finger(Vector2 position, Vector2 delta) {
    engine::Touch t;
    t.position = position;
    t.deltaPosition = delta;
    return t;
}

TEST_F(PanZoomCameraTest, TheAspectCapKeepsTheWidestViewInsideTheContent) {
    struct Case {
        Vector2 contentMax;
        bool halfViewport;
        float wanted;
        float cap;
    };
    const Case cases[] = {
        {{20, 10}, false, 7, 4.999f},  // r = min(20 / 1920, 10 / 1080): 5 units, less the margin
        {{20, 10}, false, 3, 2.999f},
        {{8, 10}, false, 7, 2.249f},
        {{8, 10}, true, 7, 4.499f},  // a viewport of the left half: 8 units over 960 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        camera->GetTransform().SetPosition({0, 0, -10});
        Settings settings;
        if (c.halfViewport) {
            // A viewport on a canvas drawn by the camera itself, as the puzzle view has it.
            auto& cameraCanvas = GetEngine().CreateObject("CameraCanvas").AddComponent<engine::Canvas>();
            cameraCanvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
            cameraCanvas.SetWorldCamera(camera);
            engine::GameObject& area = GetEngine().CreateObject("Viewport", &cameraCanvas.GetTransform());
            auto& rect = engine::RectTransform::Ensure(area);
            rect.SetAnchors({0, 0}, {0.5f, 1});
            rect.SetSizeDelta({0, 0});
            cameraCanvas.Refresh();
            settings.viewPort = &rect;
        }
        auto& c2 = Make(settings);
        c2.Init(c.wanted, {0, 0}, c.contentMax);
        EXPECT_NEAR(c2.MaxZoomSize(), c.cap, 1e-4f);
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), c2.MaxZoomSize());  // the widest view is shown
        // The view sits in the content's lower-left corner.
        Vector2 lowerLeft = WorldAt({0, 0});
        EXPECT_NEAR(lowerLeft.x, 0, 1e-4f);
        EXPECT_NEAR(lowerLeft.y, 0, 1e-4f);
    }
}

TEST_F(PanZoomCameraTest, AViewLargerThanTheContentRestsOnItsLowerEdge) {
    auto& c = Make();
    c.Init(7, {0, 0}, {100, 4});
    camera->SetOrthographicSize(4);  // 8 units high over content 4 high
    for (float startY : {10.0f, -3.0f, 4.0f}) {
        SCOPED_TRACE(startY);
        c.SetCameraPosition({50, startY, -10});
        c.ApplyConstraint();
        EXPECT_NEAR(CameraXY().y, 4, 1e-5f);
        EXPECT_FLOAT_EQ(CameraXY().x, 50);
        // It stays there pass after pass.
        c.ApplyConstraint();
        EXPECT_NEAR(CameraXY().y, 4, 1e-5f);
    }
    // Dragging along the content keeps it there too.
    input.Drag({900, 500}, {700, 560}, 4);
    EXPECT_NEAR(CameraXY().y, 4, 1e-5f);
    EXPECT_NEAR(CameraXY().x, 50 + 200 * UnitsPerPixel(), 1e-4f);
}

TEST_F(PanZoomCameraTest, ZoomKeepsThePointUnderItsCentreAndSkipsAnEqualSize) {
    auto& c = Centred();
    Vector2 before = WorldAt({480, 270});
    c.Zoom({480, 270}, 4);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4);
    Vector2 after = WorldAt({480, 270});
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);

    // Limits: never below the pinch minimum, never above the cap.
    c.Zoom({960, 540}, 1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f);
    c.Zoom({960, 540}, 50);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.MaxZoomSize());

    // A size equal to the current one changes nothing, not even by the constraint.
    camera->SetOrthographicSize(5);
    c.SetCameraPosition({-200, 30, -10});
    c.Zoom({960, 540}, 5.000001f);
    EXPECT_FLOAT_EQ(CameraXY().x, -200);
    c.Zoom({960, 540}, 6);
    EXPECT_GT(CameraXY().x, 0);
}

TEST_F(PanZoomCameraTest, APinchSpreadBelowTheMinimumIsDampedAndAClosingOneIsNot) {
    auto& c = Centred();
    struct Case {
        float size;
        float prev;
        float cur;
        float expected;
    };
    const Case cases[] = {
        {6, 100, 150, 4},             // above the minimum: the fingers' ratio
        {3, 200, 100, 6},             // closing: never damped
        {3, 100, 200, 300 / 102.5f},  // far below: 2.5 % of the spread
        {3.2f, 100, 110, 320 / (100 + 10 * (0.5f - 0.475f * (1 - (320 / 110.0f - 2.5f) / 0.5f)))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        camera->SetOrthographicSize(k.size);
        float half = (k.cur - k.prev) / 2;
        engine::Touch left = Finger({960 - k.cur / 2, 540}, {-half, 0});
        engine::Touch right = Finger({960 + k.cur / 2, 540}, {half, 0});
        EXPECT_NEAR(c.CalcPinchZoom(left, right), k.expected, 1e-4f);
    }
    // Fingers on one spot ask for no change.
    camera->SetOrthographicSize(4);
    EXPECT_FLOAT_EQ(c.CalcPinchZoom(Finger({5, 5}, {1, 0}), Finger({5, 5}, {-1, 0})), 4);
}

TEST_F(PanZoomCameraTest, BothFingersMovingZoomOnceAFrameAboutTheirMidpoint) {
    Centred();
    // From 200 pixels apart to 300 in one frame: the view shrinks to 200 / 300 of its size.
    input.Pinch({860, 540}, {810, 540}, {1060, 540}, {1110, 540}, 1);
    EXPECT_NEAR(camera->OrthographicSize(), 5 * 200 / 300.0f, 1e-4f);
    EXPECT_NEAR(CameraXY().x, 50, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 30, 1e-4f);
    EXPECT_FALSE(controller->IsBackZooming());  // still above the minimum
}

TEST_F(PanZoomCameraTest, APinchBelowTheMinimumSpringsBackWhenAFingerLifts) {
    Centred();
    input.TouchDown(0, {900, 540});
    input.TouchDown(1, {1020, 540});
    input.Frame();
    float smallest = 5;
    for (int i = 1; i <= 20; ++i) {
        input.TouchMove(0, {900.0f - 20 * i, 540});
        input.TouchMove(1, {1020.0f + 20 * i, 540});
        input.Frame();
        smallest = std::min(smallest, camera->OrthographicSize());
    }
    EXPECT_LT(camera->OrthographicSize(), 3);
    EXPECT_GE(smallest, 2.5f);

    // One finger lifts while the other stays: back to the normal minimum in half a second.
    input.TouchUp(1, {1420, 540});
    input.Frame();
    EXPECT_TRUE(controller->IsBackZooming());
    Vector2 centre = WorldAt({960, 540});
    int frames = 0;
    while (controller->IsBackZooming() && frames < 60) {
        input.Frame();
        ++frames;
        EXPECT_LE(camera->OrthographicSize(), 3);
    }
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
    Vector2 after = WorldAt({960, 540});
    EXPECT_NEAR(after.x, centre.x, 1e-4f);
    EXPECT_NEAR(after.y, centre.y, 1e-4f);
    input.TouchUp(0, {500, 540});
    input.Frame();
}

TEST_F(PanZoomCameraTest, WithoutExceedingTheLimitAPinchStopsAtTheMinimum) {
    Settings settings;
    settings.allowExceedLimitInPinch = false;
    Centred(settings);
    input.Pinch({900, 540}, {500, 540}, {1020, 540}, {1420, 540}, 20);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
    EXPECT_FALSE(controller->IsBackZooming());
}

TEST_F(PanZoomCameraTest, OnContentSmallerThanThePinchMinimumTheCapWins) {
    // 8 x 4 units over the 1920 x 1080 screen: the widest view inside it is just under size 2.
    for (bool exceed : {true, false}) {
        SCOPED_TRACE(exceed);
        Settings settings;
        settings.allowExceedLimitInPinch = exceed;
        auto& c = Make(settings);
        c.Init(7, {0, 0}, {8, 4});
        ASSERT_LT(c.MaxZoomSize(), 2.5f);
        const float cap = c.MaxZoomSize();
        for (float asked : {1.0f, 2.2f, 2.75f, 50.0f}) {
            SCOPED_TRACE(asked);
            c.Zoom({960, 540}, asked);
            EXPECT_LE(camera->OrthographicSize(), cap);
            const Vector2 lowerLeft = WorldAt({0, 0});
            const Vector2 upperRight = WorldAt({1920, 1080});
            EXPECT_GE(lowerLeft.x, -1e-4f);
            EXPECT_GE(lowerLeft.y, -1e-4f);
            EXPECT_LE(upperRight.x, 8 + 1e-4f);
            EXPECT_LE(upperRight.y, 4 + 1e-4f);
        }
        // A pinch, closing or spreading, stays at the cap too.
        input.Pinch({760, 540}, {860, 540}, {1160, 540}, {1060, 540}, 4);
        EXPECT_LE(camera->OrthographicSize(), cap);
        input.Pinch({860, 540}, {760, 540}, {1060, 540}, {1160, 540}, 4);
        EXPECT_LE(camera->OrthographicSize(), cap);
        RunFrames(40);  // any spring back to the normal minimum
        EXPECT_LE(camera->OrthographicSize(), cap);
        GetEngine().Destroy(c.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(PanZoomCameraTest, ADragPansAndAThrowGlidesOnDecayingEachFrame) {
    auto& c = Centred();
    float u = UnitsPerPixel();
    input.TouchDown(0, {960, 540});
    input.Frame();
    input.TouchMove(0, {1060, 540});
    input.Frame();
    input.TouchMove(0, {1160, 560});
    input.Frame();
    // The content follows the finger.
    EXPECT_NEAR(CameraXY().x, 50 - 200 * u, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 30 - 20 * u, 1e-4f);

    // Lifting while moving 100 pixels a frame throws the view on.
    input.TouchUp(0, {1260, 560});
    input.Frame();
    ASSERT_TRUE(c.IsScrolling());
    std::vector<float> xs{CameraXY().x};
    while (c.IsScrolling() && xs.size() < 200) {
        input.Frame();
        xs.push_back(CameraXY().x);
    }
    EXPECT_FALSE(c.IsScrolling());
    // The first step is the throw's speed for one frame; each next one 0.875 of the one before, until the
    // speed is at most 0.1 units a second.
    float speed = 100 * u / (1 / 60.0f + 0.0001f);
    EXPECT_NEAR(50 - 200 * u - xs[0], speed / 60, 1e-3f);
    for (size_t i = 1; i + 1 < xs.size() && i < 10; ++i) {
        EXPECT_NEAR((xs[i] - xs[i - 1]) / (xs[i - 1] - (i == 1 ? 50 - 200 * u : xs[i - 2])), 0.875f, 1e-3f);
    }
    float last = speed * std::pow(0.875f, static_cast<float>(xs.size() - 2));
    EXPECT_GT(last, 0.1f);
    EXPECT_LE(last * 0.875f, 0.1f);
    input.Frame(5);
    EXPECT_FLOAT_EQ(CameraXY().x, xs.back());
}

TEST_F(PanZoomCameraTest, AFingerThatRestedDoesNotThrowAndOnlyAOneFingerPressStopsAGlide) {
    auto& c = Centred();
    input.TouchDown(0, {960, 540});
    input.Frame();
    input.TouchMove(0, {1060, 540});
    input.Frame(31);  // resting more than half a second
    input.TouchUp(0, {1160, 540});
    input.Frame();
    EXPECT_FALSE(c.IsScrolling());

    input.Fling({960, 540}, {1260, 540}, 3);
    ASSERT_TRUE(c.IsScrolling());
    input.TouchDown(3, {400, 400});
    input.TouchDown(4, {800, 400});
    input.Frame();
    EXPECT_TRUE(c.IsScrolling());
    input.TouchUp(3, {400, 400});
    input.TouchUp(4, {800, 400});
    input.Frame();
    EXPECT_TRUE(c.IsScrolling());
    input.TouchDown(0, {400, 400});
    input.Frame();
    EXPECT_FALSE(c.IsScrolling());
    float x = CameraXY().x;
    input.Frame(3);
    EXPECT_FLOAT_EQ(CameraXY().x, x);
    input.TouchUp(0, {400, 400});
    input.Frame();
}

TEST_F(PanZoomCameraTest, AClickNeedsLessThanHalfACentimetreOfTravelAndNoPinch) {
    Centred();
    Record();
    input.Tap({500, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
    EXPECT_EQ(clicked.ScreenPoint, Vector2(500, 300));
    Vector2 world = WorldAt({500, 300});
    EXPECT_NEAR(clicked.WorldPoint.x, world.x, 1e-4f);
    EXPECT_NEAR(clicked.WorldPoint.y, world.y, 1e-4f);
    EXPECT_EQ(clicked.WorldPoint.z, 0);

    struct Case {
        std::vector<Vector2> path;
        bool click;
    };
    const Case cases[] = {
        {{{500, 300}, {520, 300}}, true},               // 20 pixels: 0.32 cm
        {{{500, 300}, {520, 300}, {500, 300}}, false},  // 40 pixels back and forth: 0.64 cm
        {{{500, 300}, {500, 330}}, true},               // 30 pixels: 0.48 cm
    };
    for (const Case& k : cases) {
        events.clear();
        input.TouchDown(0, k.path[0]);
        input.Frame();
        for (size_t i = 1; i < k.path.size(); ++i) {
            input.TouchMove(0, k.path[i]);
            input.Frame();
        }
        input.TouchUp(0, k.path.back());
        input.Frame();
        EXPECT_EQ(events.size() == 3 && events[1] == "click", k.click) << k.path.size();
        EXPECT_EQ(events.back(), "up");
    }

    // A pinch during the press takes the click away, also from the finger that stays.
    events.clear();
    input.TouchDown(0, {800, 500});
    input.TouchDown(1, {1000, 500});
    input.Frame();
    input.TouchMove(1, {1030, 500});
    input.Frame();
    input.TouchUp(1, {1030, 500});
    input.Frame();
    input.TouchUp(0, {800, 500});
    input.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "up", "up"}));
}

TEST_F(PanZoomCameraTest, WhileCenteringDragsAreIgnoredAndUseNoneOfTheClick) {
    auto& c = Centred();
    Record();
    c.StartCentering({60, 35, 0}, 10, nullptr);
    Vector2 before = CameraXY();
    input.Drag({500, 300}, {500, 380}, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
    // Only the centring moved the view: towards its target, not against the finger.
    EXPECT_GE(CameraXY().x, before.x);
    EXPECT_GE(CameraXY().y, before.y);
}

TEST_F(PanZoomCameraTest, CentringAndZoomingOfNoDurationEndBeforeTheStartReturns) {
    auto& c = Centred();
    int done = 0;
    c.StartCentering({60, 35, 0}, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(c.IsCentering());
    EXPECT_NEAR(CameraXY().x, 60, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 35, 1e-4f);

    c.StartZooming(5, 4, {960, 540}, -1, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(c.IsZooming());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4);
}

TEST_F(PanZoomCameraTest, ANewCentringCancelsTheOldOneWithoutItsCallback) {
    auto& c = Centred();
    int first = 0, second = 0;
    c.StartCentering({70, 40, 0}, 1, [&] { ++first; });
    RunFrames(10);
    EXPECT_TRUE(c.IsCentering());
    c.StartCentering({40, 20, 0}, 0.5f, [&] { ++second; });
    ASSERT_TRUE(RunUntil([&] { return !c.IsCentering(); }, 60));
    RunFrames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(CameraXY().x, 40, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 20, 1e-4f);

    // Zooming and centring together end on the target at the size.
    c.StartZoomingAndCentering({55, 25, 0}, 4, 0.5f);
    EXPECT_TRUE(c.IsZooming());
    EXPECT_TRUE(c.IsCentering());
    ASSERT_TRUE(RunUntil([&] { return !c.IsCentering() && !c.IsZooming(); }, 60));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4);
    EXPECT_NEAR(CameraXY().x, 55, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 25, 1e-4f);
}

TEST_F(PanZoomCameraTest, DestroyingTheControllerEndsItsSteps) {
    auto& c = Centred();
    int done = 0;
    c.StartCentering({70, 40, 0}, 1, [&] { ++done; });
    RunFrames(3);
    GetEngine().Destroy(c.GetGameObject());
    RunFrames(2);
    Vector2 at = CameraXY();
    RunFrames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(CameraXY(), at);
}

TEST_F(PanZoomCameraTest, TheTiltedModeWorksOnTheGround) {
    Settings settings;
    settings.useXZSpace = true;
    engine::Transform& t = camera->GetTransform();
    t.SetPosition({50, 10, 12});
    t.SetLocalEulerAngles({30, 0, 0});  // looking down at the ground from 10 units up
    auto& c = Make(settings);
    c.Init(7, {0, 0}, {100, 60});
    EXPECT_NEAR(c.DistanceToContents(), 20, 1e-4f);
    Vector3 plane = c.CameraPosition();
    EXPECT_FLOAT_EQ(plane.x, 50);
    EXPECT_FLOAT_EQ(plane.y, 12);
    EXPECT_FLOAT_EQ(plane.z, 10);
    EXPECT_EQ(PanZoomCameraController::ToXZY({1, 2, 3}), Vector3(1, 3, 2));

    // A finger's upward move covers 1 / sin(tilt) as much ground; a sideways one its own length.
    float u = UnitsPerPixel();
    Vector2 up = c.CalcScreenToWorldDelta({960, 540}, {0, 54});
    EXPECT_NEAR(up.x, 0, 1e-4f);
    EXPECT_NEAR(up.y, 54 * u / 0.5f, 1e-3f);
    Vector2 side = c.CalcScreenToWorldDelta({960, 540}, {54, 0});
    EXPECT_NEAR(side.x, 54 * u, 1e-4f);
    EXPECT_NEAR(side.y, 0, 1e-4f);

    input.Drag({960, 400}, {960, 454}, 2);
    EXPECT_NEAR(c.CameraPosition().y, 12 - 54 * u / 0.5f, 1e-3f);
    EXPECT_NEAR(t.Position().y, 10, 1e-5f);  // the height stays

    // Centring brings a ground point under the screen's centre.
    c.StartCentering({60, 0, 30}, 0, nullptr);
    Vector3 ground = camera->ScreenToWorldPoint({960, 540, c.DistanceToContents()});
    EXPECT_NEAR(ground.x, 60, 1e-3f);
    EXPECT_NEAR(ground.y, 0, 1e-3f);
    EXPECT_NEAR(ground.z, 30, 1e-3f);
    c.Zoom({960, 540}, 4);
    ground = camera->ScreenToWorldPoint({960, 540, c.DistanceToContents()});
    EXPECT_NEAR(ground.x, 60, 1e-3f);
    EXPECT_NEAR(ground.z, 30, 1e-3f);

    // The constraint reads the viewport's corners at the depths of the ground's near and far edges.
    c.SetCameraPosition({-40, -40, 10});
    c.ApplyConstraint();
    float s = 0.5f, o = camera->OrthographicSize();
    Vector2 lo = c.ScreenToWorldPoint({0, 0}, (10 - s * o) / s);
    EXPECT_NEAR(lo.x, 0, 1e-3f);
    EXPECT_NEAR(lo.y, 0, 1e-3f);
}

class PanZoomMaskTest : public PanZoomCameraTest {
protected:
    void SetUp() override {
        PanZoomCameraTest::SetUp();
        engine::GameObject& object = GetEngine().CreateObject("Mask");
        object.AddComponent<engine::SpriteRenderer>();
        mask = &object.AddComponent<BackgroundMask>();
        Settings settings;
        settings.userScreenMask = true;
        settings.backgroundMask = mask;
        auto& c = Make(settings);
        c.Init(7, {-50, -30}, {50, 30});
        camera->SetOrthographicSize(5);
        c.SetCameraPosition({0, 0, -10});
        c.SetMaskSize({100, 60});
        c.SetEnableMask(true);
    }
    Vector2 WindowCentre() const { return {mask->WindowBounds().center.x, mask->WindowBounds().center.y}; }

    BackgroundMask* mask = nullptr;
};

TEST_F(PanZoomMaskTest, OneFingerMovesTheLightAndTheViewScrollsAtTheEdge) {
    EXPECT_TRUE(controller->EnableMask());
    EXPECT_EQ(WindowCentre(), Vector2(25, 15));
    float u = UnitsPerPixel();

    // A press outside the light: it flies to the finger, and the view stays.
    input.TouchDown(0, {1500, 540});
    input.Frame();
    EXPECT_TRUE(mask->IsMoving());
    EXPECT_TRUE(mask->IsInterpolating());
    ASSERT_TRUE(RunUntil([&] { return !mask->IsInterpolating(); }, 300));
    EXPECT_FALSE(mask->IsNeedInterpolate(WorldAt({1500, 540})));
    EXPECT_EQ(CameraXY(), Vector2(0, 0));

    // Then it moves by the finger's movement, without the view.
    Vector2 before = WindowCentre();
    input.TouchMove(0, {1700, 540});
    input.Frame();
    EXPECT_NEAR(WindowCentre().x - before.x, 200 * u, 1e-4f);
    EXPECT_EQ(CameraXY(), Vector2(0, 0));

    // Near the right edge the view scrolls by itself at 5 units a second, the light with it.
    input.TouchMove(0, {1900, 540});
    input.Frame();
    float windowAtEdge = WindowCentre().x;
    float cameraAtEdge = CameraXY().x;
    EXPECT_GT(cameraAtEdge, 0);
    input.Frame(12);
    EXPECT_NEAR(CameraXY().x - cameraAtEdge, 12 * 5 / 60.0f, 1e-3f);
    EXPECT_NEAR(WindowCentre().x - windowAtEdge, CameraXY().x - cameraAtEdge, 1e-4f);

    // Lifting ends it: no glide, no more scrolling.
    input.TouchUp(0, {1950, 540});
    input.Frame();
    EXPECT_FALSE(mask->IsMoving());
    EXPECT_FALSE(controller->IsScrolling());
    float x = CameraXY().x;
    input.Frame(5);
    EXPECT_FLOAT_EQ(CameraXY().x, x);
}

TEST_F(PanZoomMaskTest, PinchesStillZoomAndTheMaskSwitchesWithItsObject) {
    input.Pinch({860, 540}, {810, 540}, {1060, 540}, {1110, 540}, 1);
    EXPECT_NEAR(camera->OrthographicSize(), 5 * 200 / 300.0f, 1e-4f);

    controller->SetEnableMask(false);
    EXPECT_FALSE(mask->GetGameObject().ActiveSelf());
    input.Drag({960, 540}, {1060, 540}, 2);
    EXPECT_LT(CameraXY().x, 0);  // drags pan the view again

    // A controller without a mask ignores the mask operations.
    engine::GameObject& plain = GetEngine().CreateObject("Plain");
    Settings settings;
    settings.camera = camera;
    auto& other = plain.AddComponent<PanZoomCameraController>(settings);
    other.SetEnableMask(true);
    EXPECT_FALSE(other.EnableMask());
}

TEST_F(PanZoomCameraTest, ContentFromTheColliderAndQueriesAboutTheView) {
    engine::GameObject& map = GetEngine().CreateObject("Map");
    map.GetTransform().SetPosition({10, 5, 0});
    map.AddComponent<engine::BoxCollider2D>().SetSize({40, 20});
    Settings settings;
    settings.camera = camera;
    auto& c = map.AddComponent<PanZoomCameraController>(settings);
    EXPECT_EQ(c.Bounds(), engine::Rect(0, 0, 0, 0));
    c.UpdateCornerFromCollider();
    EXPECT_EQ(c.Bounds(), engine::Rect(-10, -5, 40, 20));

    camera->SetOrthographicSize(5);
    c.SetCameraPosition({50, 30, -10});
    EXPECT_TRUE(c.IsInViewCircle({53, 33.9f, 0}));
    EXPECT_FALSE(c.IsInViewCircle({53, 34, 0}));
    EXPECT_TRUE(c.IsInViewport({50 + 8.8f, 30, 0}));
    EXPECT_FALSE(c.IsInViewport({50 + 9, 30, 0}));
}

TEST_F(PanZoomCameraTest, TheSceneValuesCanInitialiseTheControllerOnItsFirstFrame) {
    Settings settings;
    settings.initInStart = true;
    settings.maxZoomSize = 4;
    settings.contentMaxPos = {100, 60};
    auto& c = Make(settings);
    EXPECT_FLOAT_EQ(c.MaxZoomSize(), 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(c.MaxZoomSize(), 3.999f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.999f);
    EXPECT_FLOAT_EQ(c.MinZoomSize(), 3);
}

}  // namespace
}  // namespace Nimbel
