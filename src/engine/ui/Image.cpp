/*
 * Builds the mesh of a sprite element. Setters store a value and mark the mesh dirty, so several
 * changes cost one build at the next read; OnPopulateMesh then picks a plain quad, slices, a
 * partial fill or the whole sprite. Sprite pixels become canvas units by dividing by
 * PixelsPerUnit, which combines the scale of the sprite with that of the canvas.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int32_t origin) {
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN would poison every vertex; treat it as empty.
    float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full bar keeps the mesh.
    if (clamped == _fillAmount) return;
    _fillAmount = clamped;
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    // Asked through GetSprite so that an unloaded sprite counts as missing and falls back to 100.
    float spritePpu = GetSprite() ? _sprite->pixelsPerUnit : 100;
    Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100;
    // A sprite of 200 on a canvas of 50 gives 4; a canvas value of 0 or less can't be used as a
    // divisor and gives 1.
    return reference > 0 ? spritePpu / reference : 1;
}

void Image::SetNativeSize() {
    if (!GetSprite()) return;
    float ppu = PixelsPerUnit();
    if (ppu <= 0) return;
    Vector2 native = _sprite->NativeSize();
    RectTransform& rect = GetRectTransform();
    // With both anchors on one point the size delta is the whole size: 120 x 90 pixels at 2 per
    // unit become 60 x 45.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({native.x / ppu, native.y / ppu});
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    Rect r = GetRectTransform().GetRect();
    if (!GetSprite()) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    switch (_type) {
        case Type::Sliced:
            // A sprite without a border has nothing to slice and is drawn whole, where the aspect
            // setting applies too.
            if (_sprite->HasBorder()) {
                Sliced(mesh, r);
                return;
            }
            break;
        case Type::Filled:
            Filled(mesh, r);
            return;
        case Type::Simple:
            break;
    }
    if (_preserveAspect) {
        Vector2 native = _sprite->NativeSize();
        // An empty sprite or rectangle has no ratio to keep and would lead to a division by zero.
        if (native.x > 0 && native.y > 0 && r.width > 0 && r.height > 0) {
            float spriteRatio = native.x / native.y;
            float rectRatio = r.width / r.height;
            if (spriteRatio > rectRatio) {
                float h = r.width / spriteRatio;
                r = Rect(r.x, r.y + (r.height - h) / 2, r.width, h);
            } else {
                // A 50 x 100 sprite in a 200 x 100 rectangle gets a width of 50, moved in by 75.
                float w = r.height * spriteRatio;
                r = Rect(r.x + (r.width - w) / 2, r.y, w, r.height);
            }
        }
    }
    AddQuad(mesh, r, _sprite->outerUV);
}

// A 4 x 4 grid of vertices: the outer edge (inset by the padding), and the slice lines at the border. When
// the borders are larger than the rectangle they shrink in proportion so that the slices meet.
void Image::Sliced(VertexHelper& mesh, Rect r) const {
    float ppu = PixelsPerUnit();
    if (ppu <= 0) ppu = 1;
    Vector4 pad = _sprite->padding;
    Vector4 border = _sprite->border;
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    if (left + right > r.width && left + right > 0) {
        // Borders of 8 and 4 over a width of 6 are halved to 4 and 2, which leaves the middle
        // column no width.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.xMin() + pad.x / ppu, r.xMin() + left, r.xMax() - right, r.xMax() - pad.z / ppu};
    float ys[4] = {r.yMin() + pad.y / ppu, r.yMin() + bottom, r.yMax() - top, r.yMax() - pad.w / ppu};
    Vector4 outer = _sprite->outerUV;
    Vector4 inner = _sprite->innerUV;
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!_fillCenter && x == 1 && y == 1) continue;
            // Positions follow the rectangle while the uvs stay at the sprite's border, so the
            // corners keep their size and the slices between them stretch.
            AddQuad(mesh, Rect(xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]),
                    Vector4(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
    }
}

void Image::Filled(VertexHelper& mesh, Rect r) const {
    if (_fillAmount <= 0) return;
    Vector4 uv = _sprite->outerUV;
    // Any other origin fills from the left or bottom.
    bool fromEnd = _fillOrigin == 1;
    if (_fillMethod == FillMethod::Horizontal) {
        float w = r.width * _fillAmount;
        // The uv range shrinks by the same share as the rectangle, so the sprite is cropped rather
        // than squeezed.
        float u = (uv.z - uv.x) * _fillAmount;
        if (fromEnd) {
            r = Rect(r.xMax() - w, r.y, w, r.height);
            uv.x = uv.z - u;
        } else {
            r = Rect(r.x, r.y, w, r.height);
            uv.z = uv.x + u;
        }
    } else {
        float h = r.height * _fillAmount;
        float v = (uv.w - uv.y) * _fillAmount;
        if (fromEnd) {
            r = Rect(r.x, r.yMax() - h, r.width, h);
            uv.y = uv.w - v;
        } else {
            r = Rect(r.x, r.y, r.width, h);
            uv.w = uv.y + v;
        }
    }
    AddQuad(mesh, r, uv);
}

}  // namespace engine
