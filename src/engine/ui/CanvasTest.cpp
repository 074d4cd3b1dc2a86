/*
 * Checks that the shortcuts in a canvas's refresh never leave it in an outdated place. One
 * long-lived canvas goes through a series of changes, and after each its placement is compared
 * with that of a new canvas made under the same parent and settings, which has no earlier record
 * to rely on. The last part moves the canvas under another one and switches that on and off, so it
 * stops being a root and becomes one again.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

using CanvasTest = testing::EngineFixture;

// Where a canvas lies: what its refresh sets.
struct Laid {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector2 size;
    Vector2 pivot;
};

// Copies the values out, so they outlast the canvas. The object must already have a rectangle,
// which a root canvas gets from its first refresh.
Laid LaidOf(const Canvas& canvas) {
    const Transform& t = canvas.GetTransform();
    const RectTransform& rect = *RectTransform::Of(canvas.GetGameObject());
    return {t.Position(), t.Rotation(), t.LocalScale(), rect.SizeDelta(), rect.Pivot()};
}

// Scale has a much tighter tolerance than position because the scales are small: about 0.0139 at
// the start, where an error of 0.001 would already be 7 percent.
void ExpectSame(const Laid& kept, const Laid& fresh, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR((&kept.position.x)[i], (&fresh.position.x)[i], 1e-3f) << what;
        EXPECT_NEAR((&kept.scale.x)[i], (&fresh.scale.x)[i], 1e-6f) << what;
    }
    EXPECT_NEAR(kept.rotation.x, fresh.rotation.x, 1e-5f) << what;
    EXPECT_NEAR(kept.rotation.y, fresh.rotation.y, 1e-5f) << what;
    EXPECT_NEAR(kept.rotation.z, fresh.rotation.z, 1e-5f) << what;
    EXPECT_NEAR(kept.rotation.w, fresh.rotation.w, 1e-5f) << what;
    EXPECT_EQ(kept.size, fresh.size) << what;
    EXPECT_EQ(kept.pivot, fresh.pivot) << what;
}

// A refresh with nothing changed keeps what the last one laid; after any change the canvas's place
// depends on (the screen, the scaler, the camera and what holds it, the canvas's own placement, its
// rectangle, a canvas above it) it lays the canvas as one made afresh under the same settings.
TEST_F(CanvasTest, ARefreshAfterAnyChangeLaysTheCanvasAsAFreshOne) {
    // This screen has the same proportions as the 1280 x 720 reference, so the scale is 1.5 by
    // width and by height alike.
    Screen::SetSize(1920, 1080);
    GameObject& rig = GetEngine().CreateObject("Rig");
    auto& camera = GetEngine().CreateObject("Camera", &rig.GetTransform()).AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.GetTransform().SetPosition({1, 2, -10});
    GameObject& holder = GetEngine().CreateObject("Holder");
    GameObject& object = GetEngine().CreateObject("Canvas", &holder.GetTransform());
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1280, 720});
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    GameObject& other = GetEngine().CreateObject("Other");
    auto& above = other.AddComponent<Canvas>();
    // Kept off until the last part, where it becomes the canvas above.
    above.SetEnabled(false);

    // Each setter on the copy refreshes it, so the one after SetWorldCamera lays it with
    // everything in place. It is read and destroyed at once, leaving a single canvas under test.
    const auto fresh = [&] {
        GameObject& copy = GetEngine().CreateObject("Fresh", canvas.GetTransform().Parent());
        auto& copyScaler = copy.AddComponent<CanvasScaler>();
        copyScaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        copyScaler.SetReferenceResolution(scaler.ReferenceResolution());
        copyScaler.SetMatchWidthOrHeight(scaler.MatchWidthOrHeight());
        auto& copyCanvas = copy.AddComponent<Canvas>();
        copyCanvas.SetPlaneDistance(canvas.PlaneDistance());
        copyCanvas.SetRenderMode(canvas.GetRenderMode());
        copyCanvas.SetWorldCamera(canvas.WorldCamera());
        const Laid laid = LaidOf(copyCanvas);
        GetEngine().Destroy(copy);
        return laid;
    };

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Changes are not undone, so each case builds on those before it and their order counts. The
    // wider screen comes before the match: only then do the sides differ, 2340 / 1280 = 1.83 by
    // width against 1080 / 720 = 1.5 by height. Likewise the rig is moved and scaled while its
    // camera is off the rig's origin, so scaling shifts the camera as well.
    const Case cases[] = {
        {"nothing", [] {}},
        {"screen size", [] { Screen::SetSize(2340, 1080); }},
        {"scaler match", [&] { scaler.SetMatchWidthOrHeight(1); }},
        {"camera moved", [&] { camera.GetTransform().SetLocalPosition({3, -1, -12}); }},
        {"camera turned", [&] { camera.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"camera's rig moved", [&] { rig.GetTransform().SetLocalPosition({-4, 0, 0}); }},
        {"camera's rig scaled", [&] { rig.GetTransform().SetLocalScale({2, 2, 2}); }},
        {"camera zoomed", [&] { camera.SetOrthographicSize(7); }},
        {"canvas moved", [&] { canvas.GetTransform().SetLocalPosition({50, 50, 50}); }},
        {"holder turned", [&] { holder.GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 0)); }},
        {"rectangle resized", [&] { RectTransform::Of(object)->SetSizeDelta({10, 10}); }},
        {"pivot moved", [&] { RectTransform::Of(object)->SetPivot({0, 1}); }},
        {"canvas moved out of its holder", [&] { canvas.GetTransform().SetParent(nullptr, true); }},
    };
    for (const Case& c : cases) {
        // Making and destroying the copy may have changed the trees. This refresh takes that in,
        // so the second one has only the case's own change to notice.
        canvas.Refresh();
        c.change();
        canvas.Refresh();
        ExpectSame(LaidOf(canvas), fresh(), c.what);
        // Lets the canvas's own update run between cases too.
        RunFrames(1);
    }

    // Inside an enabled canvas it is laid by nothing: its placement is left as it is.
    canvas.GetTransform().SetParent(&other.GetTransform(), true);
    // No parent changes here, yet the next refresh must find that the canvas is no longer a root;
    // otherwise it would overwrite the position set below.
    above.SetEnabled(true);
    canvas.GetTransform().SetLocalPosition({7, 8, 9});
    canvas.Refresh();
    EXPECT_EQ(canvas.GetTransform().LocalPosition(), Vector3(7, 8, 9));
    // And a root again once that canvas is off.
    above.SetEnabled(false);
    // The record now says nested, which ends a refresh early, so switching the upper canvas off
    // has to make that record outdated.
    canvas.Refresh();
    ExpectSame(LaidOf(canvas), fresh(), "root again");
}

}  // namespace
}  // namespace engine
