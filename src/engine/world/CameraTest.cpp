/*
 * Checks Camera's projection, overlay stack and main-camera slot against a running engine fixture.
 * The projection tests set the screen size before converting, because the camera reads it on each
 * conversion. The stack and slot tests destroy objects and run one frame before looking at what
 * the references then hold.
 */
#include "engine/world/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using CameraTest = testing::EngineFixture;

// One camera set-up for the round trip; tiltX and turnZ are angles in degrees about x and z.
struct ProjectionCase {
    float size;
    Vector3 position;
    float tiltX;
    float turnZ;
    int32_t screenWidth;
    int32_t screenHeight;
    float aspect;  // 0: from the screen
};

TEST_F(CameraTest, ScreenToWorldAndBackReturnsTheStartPoint) {
    const ProjectionCase cases[] = {
        {5, {0, 0, -10}, 0, 0, 1920, 1080, 0},      {3.5f, {12, -4, -10}, 0, 0, 1080, 1920, 0},
        {7, {-3, 2, 5}, 30, 0, 2340, 1080, 0},      {2.5f, {100, 50, -1}, 60, 0, 1440, 1080, 0},
        {10, {0, 8, 0}, 45, 15, 1920, 1080, 1.25f}, {0.5f, {-0.25f, 0.75f, 3}, -20, -90, 640, 480, 0},
    };
    // The same points serve all screen sizes, so some lie off the smaller screens; the mapping is
    // linear and has to invert there too.
    const Vector3 screens[] = {
        {0, 0, 0}, {960, 540, 10}, {13.5f, 1070, 2.5f}, {1919, 1, 100}, {300, 700, 0.3f}};
    for (const auto& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        auto& camera = GetEngine().CreateObject("Camera").AddComponent<Camera>();
        camera.SetOrthographicSize(c.size);
        // Left unset for 0, so that the camera takes the ratio of the screen set above.
        if (c.aspect > 0) camera.SetAspect(c.aspect);
        camera.GetTransform().SetPosition(c.position);
        camera.GetTransform().SetRotation(Quaternion::Euler(c.tiltX, 0, c.turnZ));
        for (Vector3 s : screens) {
            Vector3 world = camera.ScreenToWorldPoint(s);
            Vector3 back = camera.WorldToScreenPoint(world);
            // Within float precision of screen pixels.
            EXPECT_NEAR(back.x, s.x, 5e-3f) << "size " << c.size << " tilt " << c.tiltX;
            EXPECT_NEAR(back.y, s.y, 5e-3f) << "size " << c.size << " tilt " << c.tiltX;
            // The allowance grows with depth: 1e-4 at z 0, about 0.01 at z 100.
            EXPECT_NEAR(back.z, s.z, 1e-4f * (1 + s.z));
        }
    }
}

TEST_F(CameraTest, ProjectionMapsTheViewOntoTheScreen) {
    Screen::SetSize(1600, 800);
    auto& camera = GetEngine().CreateObject("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(4);
    camera.GetTransform().SetPosition({10, 20, -10});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);

    // The screen's centre is the camera's axis; its corners are size high and size x aspect wide away.
    Vector3 centre = camera.ScreenToWorldPoint({800, 400, 10});
    EXPECT_FLOAT_EQ(centre.x, 10);
    EXPECT_FLOAT_EQ(centre.y, 20);
    EXPECT_FLOAT_EQ(centre.z, 0);
    // Half the view is 4 high and 4 x 2 = 8 wide, so the corner is (10 + 8, 20 + 4).
    Vector3 corner = camera.ScreenToWorldPoint({1600, 800, 0});
    EXPECT_FLOAT_EQ(corner.x, 18);
    EXPECT_FLOAT_EQ(corner.y, 24);
    // This point is 8 left of and 4 below the axis, the view's bottom left corner, and 5 - (-10) =
    // 15 in front.
    Vector3 viewport = camera.WorldToViewportPoint({2, 16, 5});
    EXPECT_FLOAT_EQ(viewport.x, 0);
    EXPECT_FLOAT_EQ(viewport.y, 0);
    EXPECT_FLOAT_EQ(viewport.z, 15);

    // A camera tilted about x looks down at the ground: screen points further up meet the plane further
    // away, and the ray runs along the tilted view axis.
    camera.GetTransform().SetPosition({0, 10, 0});
    camera.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Vector3 ground = camera.ScreenToWorldPoint({800, 400, 10});
    EXPECT_NEAR(ground.y, 0, 1e-5f);
    EXPECT_NEAR(ground.z, 0, 1e-5f);
    // The top edge is 4 up in the view, which the 90 degree tilt turns into 4 along world z.
    Vector3 up = camera.ScreenToWorldPoint({800, 800, 10});
    EXPECT_NEAR(up.z, 4, 1e-5f);
    Ray ray = camera.ScreenPointToRay({800, 400, 0});
    EXPECT_NEAR(ray.direction.y, -1, 1e-6f);
    EXPECT_NEAR(ray.origin.y, 10 - camera.NearClipPlane(), 1e-5f);

    // Aspect follows the screen until set.
    camera.SetAspect(1);
    // This screen is also 2 to 1, so an answer of 1 can come only from the set aspect.
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);
}

TEST_F(CameraTest, StackTakesOnlyOverlayCamerasOnABaseCamera) {
    auto& base = GetEngine().CreateObject("Base").AddComponent<Camera>();
    auto& overlay = GetEngine().CreateObject("Overlay").AddComponent<Camera>();
    // Keeps the default Base type, so it may not join a stack.
    auto& other = GetEngine().CreateObject("Other").AddComponent<Camera>();
    overlay.SetRenderType(Camera::RenderType::Overlay);

    EXPECT_FALSE(base.AddToStack(other));  // a base camera
    EXPECT_FALSE(base.AddToStack(base));
    EXPECT_FALSE(overlay.AddToStack(overlay));
    EXPECT_TRUE(base.AddToStack(overlay));
    ASSERT_EQ(base.Stack().size(), 1u);
    EXPECT_EQ(base.Stack()[0].Get(), &overlay);
    base.ClearStack();
    EXPECT_TRUE(base.Stack().empty());

    // A destroyed overlay reads as null in the stack rather than dangling.
    base.AddToStack(overlay);
    GetEngine().Destroy(overlay.GetGameObject());
    RunFrames(1);
    // The entry itself stays in the vector; only its reference has turned null.
    EXPECT_EQ(base.Stack()[0].Get(), nullptr);
}

TEST_F(CameraTest, MainCameraIsTheActiveScenesSlot) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& camera = GetEngine().CreateObject("Camera").AddComponent<Camera>();
    camera.MakeMain();
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again, the first camera would be Main's answer if the template's camera failed to
    // claim the slot.
    camera.SetEnabled(true);

    // A camera in a template claims the slot when it is instantiated.
    GetEngine().GetTemplates().Register("SceneCamera", [] {
        auto root = std::make_unique<GameObject>("SceneCamera");
        root->AddComponent<Camera>().MakeMain();
        return root;
    });
    auto* instance = GetEngine().Instantiate<Camera>("SceneCamera");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Camera::Main(), instance);
    GetEngine().Destroy(instance->GetGameObject());
    RunFrames(1);
    // The first camera is still enabled, but Main looks only at the slot and does not fall back to
    // it.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
