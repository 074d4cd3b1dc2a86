/*
 * Tests the image through the vertices it would draw. Reading Mesh is what triggers a build, so a
 * changed setting shows at the next read. A quad has four vertices, with 0 at its bottom left and
 * 2 at its top right, and positions are relative to the rectangle's pivot.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class ImageTest : public testing::EngineFixture {
protected:
    Image& MakeImage(Vector2 size) {
        // The first call makes the canvas, and later images in the same test share it.
        if (!_canvas) _canvas = &GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& object = GetEngine().CreateObject("Image", &_canvas->GetTransform());
        RectTransform::Ensure(object).SetSizeDelta(size);
        return object.AddComponent<Image>();
    }

    // A 30 x 30 sprite with an 8 / 6 / 4 / 2 pixel border (left, bottom, right, top).
    static std::shared_ptr<const Sprite> Frame() {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "frame";
        sprite->rect = Rect(0, 0, 30, 30);
        // Four different widths, so a swapped side would change the expected positions.
        sprite->border = Vector4(8, 6, 4, 2);
        sprite->outerUV = Vector4(0.5f, 0.25f, 0.75f, 0.5f);
        sprite->innerUV = Vector4(0.55f, 0.3f, 0.7f, 0.45f);
        return sprite;
    }

    Canvas* _canvas = nullptr;
};

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    Image& image = MakeImage({200, 20});
    image.SetSprite(Sprite::Make("bar", 10, 10));
    image.SetType(Image::Type::Filled);
    struct Case {
        float set;
        float kept;
    };
    const Case cases[] = {{0.25f, 0.25f},
                          {1.5f, 1},
                          {-0.5f, 0},
                          {1, 1},
                          {0, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        // Moves the amount off the kept value first, as setting an unchanged amount returns
        // without marking the mesh.
        image.SetFillAmount(0.5f);
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.kept) << c.set;
        // The drawn bar covers that share of the width from the left.
        const VertexHelper& mesh = image.Mesh();
        if (c.kept == 0) {
            EXPECT_EQ(mesh.CurrentVertCount(), 0);
        } else {
            ASSERT_EQ(mesh.CurrentVertCount(), 4);
            EXPECT_FLOAT_EQ(mesh.Vertex(2).position.x - mesh.Vertex(0).position.x, 200 * c.kept);
            EXPECT_FLOAT_EQ(mesh.Vertex(0).position.x, -100);
        }
    }
    // The last case left the bar full. From the right, a quarter covers x from 50 to 100 and the
    // last quarter of the uv range.
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(0).position.x, 50);
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(0).uv0.x, 0.75f);
}

TEST_F(ImageTest, SetNativeSizeUsesTheSpritePixelsAndCollapsesTheAnchors) {
    Image& image = MakeImage({10, 10});
    RectTransform& rect = image.GetRectTransform();
    // Anchors that lie apart make the size depend on the parent, which SetNativeSize has to undo.
    rect.SetAnchors({0.2f, 0.1f}, {0.8f, 0.9f});
    image.SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(rect.AnchorMax(), Vector2(0.8f, 0.9f));

    // The image shares this object, so the pixelsPerUnit set below reaches it without another
    // SetSprite.
    auto sprite = std::make_shared<Sprite>(*Sprite::Make("icon", 120, 90));
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(rect.AnchorMin(), Vector2(0.2f, 0.1f));
    EXPECT_EQ(rect.AnchorMax(), Vector2(0.2f, 0.1f));
    EXPECT_EQ(rect.Size(), Vector2(120, 90));

    // A sprite of 200 pixels per unit on a canvas of 100 reference pixels per unit is drawn at half size.
    sprite->pixelsPerUnit = 200;
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), Vector2(60, 45));
    // 200 sprite pixels per unit over 50 of the canvas make 4: 120 / 4 = 30 and 90 / 4 = 22.5.
    _canvas->GetGameObject().AddComponent<CanvasScaler>().SetReferencePixelsPerUnit(50);
    image.SetNativeSize();
    EXPECT_EQ(rect.Size(), Vector2(30, 22.5f));
}

TEST_F(ImageTest, SlicedImageCutsAtTheSpriteBorder) {
    Image& image = MakeImage({100, 60});
    // With the pivot at the bottom left, positions read as distances from that corner.
    image.GetRectTransform().SetPivot({0, 0});
    image.SetSprite(Frame());
    image.SetType(Image::Type::Sliced);
    const VertexHelper& mesh = image.Mesh();
    // Nine slices with four vertices and two triangles each; neighbours share no vertices.
    ASSERT_EQ(mesh.CurrentVertCount(), 9 * 4);
    ASSERT_EQ(mesh.CurrentIndexCount(), 9 * 6);
    // Quads go column by column from the bottom left; each starts at its bottom-left vertex.
    const float xs[] = {0, 8, 96};
    const float ys[] = {0, 6, 58};
    const float us[] = {0.5f, 0.55f, 0.7f};
    const float vs[] = {0.25f, 0.3f, 0.45f};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const UIVertex& v = mesh.Vertex((x * 3 + y) * 4);
            EXPECT_FLOAT_EQ(v.position.x, xs[x]) << x << "," << y;
            EXPECT_FLOAT_EQ(v.position.y, ys[y]) << x << "," << y;
            EXPECT_FLOAT_EQ(v.uv0.x, us[x]) << x << "," << y;
            EXPECT_FLOAT_EQ(v.uv0.y, vs[y]) << x << "," << y;
        }
    }
    // Vertex 2 of the last quad is the far corner of the top right slice, at the outer edge of
    // both the rectangle and the uv range.
    EXPECT_FLOAT_EQ(mesh.Vertex(8 * 4 + 2).position.x, 100);
    EXPECT_FLOAT_EQ(mesh.Vertex(8 * 4 + 2).uv0.y, 0.5f);

    // Without the centre the window stays open; smaller than its borders the slices shrink to meet.
    image.SetFillCenter(false);
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 8 * 4);
    image.GetRectTransform().SetSizeDelta({6, 60});
    image.SetFillCenter(true);
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(3 * 4).position.x, 4);  // 8 of 12 border pixels over 6 units
}

TEST_F(ImageTest, PreserveAspectCentresTheSpriteAndMeshEffectsRewriteTheMesh) {
    // Replaces whatever the image built with one triangle and counts its runs, which makes each
    // rebuild visible.
    class Flatten : public MeshEffect {
    public:
        void ModifyMesh(VertexHelper& mesh) override {
            calls++;
            mesh.Clear();
            mesh.AddVert({1, 2, 0}, Color::Black(), {0, 0});
            mesh.AddVert({3, 4, 0}, Color::Black(), {1, 0});
            mesh.AddVert({5, 6, 0}, Color::Black(), {1, 1});
            mesh.AddTriangle(0, 2, 1);
        }
        int calls = 0;
    };
    Image& image = MakeImage({200, 100});
    image.SetSprite(Sprite::Make("tall", 50, 100));
    image.SetPreserveAspect(true);
    // At a ratio of 1 to 2 and a height of 100, the sprite is 50 wide around the centre.
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(0).position.x, -25);
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(2).position.x, 25);
    EXPECT_FLOAT_EQ(image.Mesh().Vertex(0).position.y, -50);

    auto& effect = image.GetGameObject().AddComponent<Flatten>();
    // Adding the effect is enough to get a new mesh; no setter of the image is called.
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 3);
    EXPECT_EQ(image.Mesh().Indices(), (std::vector<int32_t>{0, 2, 1}));
    image.Mesh();
    EXPECT_EQ(effect.calls, 1);  // nothing changed: no rebuild
    image.GetRectTransform().SetSizeDelta({300, 100});
    image.Mesh();
    EXPECT_EQ(effect.calls, 2);  // the rectangle changed
    effect.SetEnabled(false);
    // Disabling the effect brings a rebuild too, and the plain quad returns.
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 4);

    VertexHelper helper;
    helper.AddVert({0, 0, 0}, Color::White(), {0, 0});
    // Index 1 doesn't exist yet, as only one vertex was added.
    EXPECT_THROW(helper.AddTriangle(0, 0, 1), std::out_of_range);
}

}  // namespace
}  // namespace engine
