/*
 * Replaces a sliced image's mesh with twelve vertices in three nested rectangles, so that one
 * sprite both frames a window and dims what lies around it. SetSize moves and resizes the image's
 * rectangle; when the mesh is built, ModifyMesh checks that the image qualifies, and
 * GenerateSlicedPolygon rewrites the mesh from that rectangle.
 */
#include "app/guide/UIHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

// How far the dimming reaches out from the window's centre, in canvas units: past any screen.
constexpr float kReach = 5000;

// The frame's triangles: the outer ring (each strip repeats the texels along its edge of the sprite), the
// sliced border, and the centre, which is the window.
constexpr int32_t kTriangles[18][3] = {
    {0, 2, 1}, {1, 2, 3}, {1, 3, 11}, {11, 3, 9}, {10, 11, 8}, {8, 11, 9}, {10, 8, 2}, {2, 0, 10}, {2, 4, 3},
    {3, 4, 5}, {3, 5, 9}, {9, 5, 7},  {6, 8, 9},  {6, 9, 7},   {2, 8, 6},  {2, 6, 4},  {4, 7, 5},  {4, 6, 7},
};

}  // namespace

engine::Image* UIHighlight::Image() {
    if (!_init) Init();
    return _image.Get();
}

// _init is set even when no image is found, so the lookup is not repeated and the image has to be
// on the object before the first use.
void UIHighlight::Init() {
    _image = GetGameObject().GetComponent<engine::Image>();
    _init = true;
}

void UIHighlight::SetSize(engine::Vector2 position, engine::Vector2 size) {
    engine::Image* image = Image();
    if (!image) return;
    engine::RectTransform& rect = image->GetRectTransform();
    rect.GetTransform().SetPosition({position.x, position.y, 0});
    rect.SetSizeDelta(size);
}

void UIHighlight::ModifyMesh(engine::VertexHelper& mesh) {
    engine::Image* image = Image();
    // Returning here leaves the image's own mesh in place; past this line there is a sprite to
    // dereference.
    if (!image || !image->GetSprite() || image->GetType() != engine::Image::Type::Sliced) return;
    GenerateSlicedPolygon(mesh, *image->GetSprite(), *image);
}

void UIHighlight::GenerateSlicedPolygon(engine::VertexHelper& mesh, const engine::Sprite& sprite,
                                        engine::Image& image) {
    engine::Rect r = image.GetRectTransform().GetRect();
    engine::Vector2 c = r.Center();
    float ppu = image.PixelsPerUnit();
    // Paddings are scaled to canvas units while borders are used as they are: at 2 pixels a unit,
    // a padding of 8 insets 4 and a border of 64 insets 64.
    engine::Vector4 margin{sprite.padding.x / ppu, sprite.padding.y / ppu, sprite.padding.z / ppu,
                           sprite.padding.w / ppu};
    const engine::Vector4& border = sprite.border;
    const engine::Vector4& outer = sprite.outerUV;
    const engine::Vector4& inner = sprite.innerUV;
    float x = r.x, y = r.y, w = r.width, h = r.height;

    // kTriangles refers to these by index, and _vertexUV keeps the same order: 0, 1, 10 and 11 are
    // the far corners, 2, 3, 8 and 9 the padded edge, 4 to 7 the border's inner edge.
    _vertexPos = {{
        {c.x - kReach, c.y - kReach, 0},
        {c.x + kReach, c.y - kReach, 0},
        {x + margin.x, y + margin.y, 0},
        {x + w - margin.z, y + margin.y, 0},
        {x + border.x, y + border.y, 0},
        {x + w - border.z, y + border.y, 0},
        {x + border.x, y + h - border.w, 0},
        {x + w - border.z, y + h - border.w, 0},
        {x + margin.x, y + h - margin.w, 0},
        {x + w - margin.z, y + h - margin.w, 0},
        {c.x - kReach, c.y + kReach, 0},
        {c.x + kReach, c.y + kReach, 0},
    }};
    _vertexUV = {{
        {outer.x, outer.y, 0},
        {outer.z, outer.y, 0},
        {outer.x, outer.y, 0},
        {outer.z, outer.y, 0},
        {inner.x, inner.y, 0},
        {inner.z, inner.y, 0},
        {inner.x, inner.w, 0},
        {inner.z, inner.w, 0},
        {outer.x, outer.w, 0},
        {outer.z, outer.w, 0},
        {outer.x, outer.w, 0},
        {outer.z, outer.w, 0},
    }};

    // Without this the image's own vertices would keep the first indices, and kTriangles would
    // join the wrong points.
    mesh.Clear();
    engine::Color color = image.GetColor();
    for (size_t i = 0; i < _vertexPos.size(); ++i) {
        mesh.AddVert(_vertexPos[i], color, {_vertexUV[i].x, _vertexUV[i].y});
    }
    for (const auto& t : kTriangles) mesh.AddTriangle(t[0], t[1], t[2]);
}
