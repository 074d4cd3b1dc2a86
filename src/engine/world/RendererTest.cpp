/*
 * Checks material sharing, sprite bounds, mask cutoffs, screen capture and GPU readback through
 * the values they leave behind. Objects come from the fixture's engine, while Screen,
 * RenderTexture, Shader and AsyncGPUReadback are reached through static calls, so what a test sets
 * there is shared state. The capture tests follow pixels from a render target, by way of the
 * active target, into a Texture2D. The readback test advances frames by hand to see when an answer
 * arrives.
 */
#include "engine/world/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/AsyncGPUReadback.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/ScreenCapture.h"
#include "engine/world/Shader.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Texture2D.h"

namespace engine {
namespace {

using RendererTest = testing::EngineFixture;

TEST_F(RendererTest, OwnMaterialIsACopyThatTouchesNoOtherRenderer) {
    auto& a = GetEngine().CreateObject("A").AddComponent<SpriteRenderer>();
    auto& b = GetEngine().CreateObject("B").AddComponent<SpriteRenderer>();
    // Shared pointers compare by address, so this means one material object, not two equal ones.
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());

    auto item = std::make_shared<Material>("Shader Graphs/PuzzleItem2D");
    item->SetFloat("_Brightness", 0.1f);
    a.SetSharedMaterial(item);
    b.SetSharedMaterial(item);
    int32_t brightness = Shader::PropertyToID("_Brightness");
    // The first GetMaterial call copies item, so 0.5 goes into a's copy and item keeps 0.1.
    a.GetMaterial()->SetFloat(brightness, 0.5f);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_NE(a.GetMaterial(), item);
    EXPECT_EQ(a.GetMaterial(), a.GetMaterial());  // made once
    EXPECT_EQ(a.GetMaterial()->GetFloat("_Brightness"), 0.5f);
    EXPECT_EQ(a.GetMaterial()->ShaderName(), "Shader Graphs/PuzzleItem2D");
    EXPECT_EQ(item->GetFloat(brightness), 0.1f);
    // This call gives b a copy of its own too, made from item, which a's change never reached.
    EXPECT_EQ(b.GetMaterial()->GetFloat(brightness), 0.1f);

    a.SetSharedMaterial(item);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), item);
}

TEST_F(RendererTest, MaterialPropertiesByNameAndId) {
    Material material("Mask");
    auto mask = std::make_shared<Texture2D>(64, 32);
    // Values are set by name and read by id, or the other way round, to show that both reach the
    // same property.
    material.SetVector("_MaskPosition", {0.25f, -1, 0, 0});
    material.SetColor(Shader::PropertyToID("_BaseColor"), Color(1, 0.5f, 0, 0.4f));
    material.SetTexture("_LightMask", mask);
    EXPECT_EQ(material.GetVector(Shader::PropertyToID("_MaskPosition")), (Vector4{0.25f, -1, 0, 0}));
    EXPECT_EQ(material.GetColor("_BaseColor"), Color(1, 0.5f, 0, 0.4f));
    EXPECT_EQ(material.GetTexture("_LightMask")->Width(), 64);
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_LightMask")), "_LightMask");
    EXPECT_EQ(Shader::PropertyToID("_LightMask"), Shader::PropertyToID("_LightMask"));
    EXPECT_NE(Shader::PropertyToID("_LightMask"), Shader::PropertyToID("_MaskScale"));

    // Unset properties, and a property read as another kind, read as zero.
    EXPECT_FALSE(material.HasProperty("_MaskScale"));
    EXPECT_EQ(material.GetVector("_MaskScale"), Vector4{});
    // _BaseColor holds a colour, and asking for it as a float gives 0 rather than its red part.
    EXPECT_EQ(material.GetFloat("_BaseColor"), 0);
    EXPECT_EQ(material.GetTexture("_MaskPosition"), nullptr);

    // Copying a material copies its property values, so clearing the vector in the copy leaves the
    // original's in place.
    Material copy = material;
    copy.SetVector("_MaskPosition", {});
    EXPECT_EQ(material.GetVector("_MaskPosition"), (Vector4{0.25f, -1, 0, 0}));
}

TEST_F(RendererTest, SpriteBoundsFollowTheTransform) {
    auto& renderer = GetEngine().CreateObject("Picture").AddComponent<SpriteRenderer>();
    renderer.GetTransform().SetPosition({1, 2, 3});
    // Without a sprite the local size is zero, so the four corners fall together on the object's
    // position.
    Bounds empty = renderer.WorldBounds();
    EXPECT_EQ(empty.center, (Vector3{1, 2, 3}));
    EXPECT_EQ(empty.Size(), Vector3{});

    // A 2048 x 1536 picture at 100 pixels a unit, scaled by 2 on x and turned a quarter.
    renderer.SetSprite(Sprite::Make("stage", 2048, 1536));
    // The width is 2048 / 100 = 20.48 units, doubled to 40.96, so half of it is 20.48. The height
    // is 1536 / 100 = 15.36, with half 7.68.
    renderer.GetTransform().SetLocalScale({2, 1, 1});
    Bounds flat = renderer.WorldBounds();
    EXPECT_NEAR(flat.extents.x, 20.48, 1e-4);
    EXPECT_NEAR(flat.extents.y, 7.68, 1e-4);
    // The scale applies along the sprite's own axes before the turn, so the quarter turn swaps the
    // two extents.
    renderer.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Bounds turned = renderer.WorldBounds();
    EXPECT_NEAR(turned.extents.x, 7.68, 1e-3);
    EXPECT_NEAR(turned.extents.y, 20.48, 1e-3);
    // The corners lie evenly around the object's position, so turning and scaling leave the centre
    // there.
    EXPECT_NEAR(turned.center.x, 1, 1e-4);
    EXPECT_NEAR(turned.center.y, 2, 1e-4);
}

TEST_F(RendererTest, SpriteMaskCutoffIsClamped) {
    auto& mask = GetEngine().CreateObject("Item").AddComponent<SpriteMask>();
    mask.SetAlphaCutoff(0.35f);
    EXPECT_EQ(mask.AlphaCutoff(), 0.35f);
    mask.SetAlphaCutoff(1.5f);
    EXPECT_EQ(mask.AlphaCutoff(), 1);
    mask.SetAlphaCutoff(-1);
    EXPECT_EQ(mask.AlphaCutoff(), 0);
}

TEST_F(RendererTest, ScreenCaptureHasTheScreensSize) {
    Screen::SetSize(320, 180);
    auto texture = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 180);
    // 320 x 180 pixels of 4 bytes make 230400 bytes.
    ASSERT_EQ(texture->Pixels().size(), 320u * 180u * 4u);
    EXPECT_EQ(texture->ApplyCount(), 1);
    // Opaque black everywhere: RGBA 0, 0, 0, 255.
    for (size_t i = 0; i < texture->Pixels().size(); ++i) {
        // In RGBA32 the alpha is the last byte of a pixel, at indices 3, 7, 11 and so on.
        ASSERT_EQ(texture->Pixels()[i], i % 4 == 3 ? 255 : 0) << i;
    }
}

TEST_F(RendererTest, CaptureThroughATemporaryRenderTexture) {
    // The capture path of the game: a temporary target, the screen copied in, its pixels read back.
    auto target = RenderTexture::GetTemporary(4, 2, 24, TextureFormat::BGRA32);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 1u);
    ScreenCapture::CaptureScreenshotIntoRenderTexture(*target);
    target->Pixels()[0] = 10;  // blue of pixel (0, 0)
    target->Pixels()[6] = 20;  // red of pixel (1, 0)
    // ReadPixels takes its source from the active target, so the target must be active before the
    // read.
    RenderTexture::SetActive(target);
    Texture2D texture(4, 2, TextureFormat::RGBA32, false);
    texture.ReadPixels(Rect(0, 0, 4, 2), 0, 0);
    // The active target outlives the test's local variables, so it is cleared before the temporary
    // is released; a later read would otherwise still use it.
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::TemporaryCount(), 0u);
    EXPECT_EQ(RenderTexture::Active(), nullptr);

    const auto& p = texture.Pixels();
    // Blue is byte 0 in BGRA32 and byte 2 in RGBA32, so the 10 moves from index 0 to index 2. The
    // 255 is the alpha that the capture wrote.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 10, 255}));
    EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{20, 0, 0, 255}));

    // A read that reaches past either texture copies only the part inside both: source pixels (1, 1) and
    // (2, 1) land on (0, 0) and (1, 0), and the rest stays as it was.
    auto source = std::make_shared<RenderTexture>(4, 2);  // ARGB: red is the second byte
    // The index is (row * width + column) * 4 + channel, here (1 * 4 + 1) * 4 + 1 = 21.
    source->Pixels()[(1 * 4 + 1) * 4 + 1] = 7;
    source->Pixels()[(1 * 4 + 2) * 4 + 1] = 9;
    // Pixel (3, 1) would land on (2, 0), past the right edge of the 2 pixel wide texture, so the
    // 11 must show up nowhere.
    source->Pixels()[(1 * 4 + 3) * 4 + 1] = 11;
    Texture2D small(2, 2);
    RenderTexture::SetActive(source);
    small.ReadPixels(Rect(1, 1, 4, 4), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(small.Pixels()[0], 7);
    EXPECT_EQ(small.Pixels()[4], 9);
    // Indices 8 and 12 are the reds of the upper row. It would come from source row 2, which a
    // target of height 2 does not have.
    EXPECT_EQ(small.Pixels()[8], 0);
    EXPECT_EQ(small.Pixels()[12], 0);

    EXPECT_THROW(RenderTexture::GetTemporary(0, 10), std::invalid_argument);
    EXPECT_THROW(Texture2D(10, -1), std::invalid_argument);
}

TEST_F(RendererTest, AsynchronousReadbackAnswersInALaterFrame) {
    EXPECT_TRUE(AsyncGPUReadback::IsSupported());
    RenderTexture target(2, 1, 0, TextureFormat::BGRA32);
    target.Pixels()[0] = 42;
    AsyncGPUReadbackRequest request = AsyncGPUReadback::Request(target);
    target.Pixels()[0] = 1;  // the answer holds the pixels as they were asked for
    EXPECT_FALSE(request.Done());
    // Without a set delay, one frame is enough for the request to finish.
    RunFrames(1);
    ASSERT_TRUE(request.Done());
    EXPECT_FALSE(request.HasError());
    // Two pixels of 4 bytes each.
    ASSERT_EQ(request.GetData().size(), 8u);
    EXPECT_EQ(request.GetData()[0], 42);

    // Raw data is copied without converting channels, so the texture takes the format of the
    // target.
    Texture2D texture(2, 1, TextureFormat::BGRA32, false);
    texture.LoadRawTextureData(request.GetData());
    EXPECT_EQ(texture.Pixels()[0], 42);

    // With a delay of three frames the request is still open after two and done after the third. A
    // failed request also counts as done, so HasError has to be asked before the data is used.
    AsyncGPUReadback::SetFramesToComplete(3);
    AsyncGPUReadback::SetFailRequests(true);
    AsyncGPUReadbackRequest failing = AsyncGPUReadback::Request(target);
    RunFrames(2);
    EXPECT_FALSE(failing.Done());
    RunFrames(1);
    EXPECT_TRUE(failing.Done());
    EXPECT_TRUE(failing.HasError());
    EXPECT_TRUE(failing.GetData().empty());
    // A request that was never issued stays not done, so waiting on one would not end.
    EXPECT_FALSE(AsyncGPUReadbackRequest().Done());

    AsyncGPUReadback::SetSupported(false);
    // Resetting the engine brings the readback settings back to their defaults, which keeps the
    // changes above out of later tests.
    GetEngine().Reset();
    EXPECT_TRUE(AsyncGPUReadback::IsSupported());
}

}  // namespace
}  // namespace engine
