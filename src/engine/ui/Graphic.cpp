/*
 * Keeps the list of graphics that can receive raycasts and builds each graphic's mesh on demand.
 * Enabling, disabling and the raycast flag all go through Receive, which keeps the shared list and
 * each graphic's slot in step. Mesh rebuilds its cached vertices only when they are marked dirty
 * or the rectangle has changed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Graphic*>& ReceiverList() {
    // Never destroyed: graphics still alive at exit leave it in their destructors.
    static auto* graphics = new std::vector<Graphic*>();
    return *graphics;
}

constexpr size_t kNoSlot = static_cast<size_t>(-1);

}  // namespace

Graphic::~Graphic() {
    // An engine torn down without its disables must not leave the list pointing here.
    Receive(false);
}

const std::vector<Graphic*>& Graphic::Receivers() {
    return ReceiverList();
}

void Graphic::OnEnable() {
    _active = true;
    Receive(_raycastTarget);
}

void Graphic::OnDisable() {
    _active = false;
    Receive(false);
}

// The flag is remembered while the graphic is disabled, and OnEnable applies it later.
void Graphic::SetRaycastTarget(bool target) {
    _raycastTarget = target;
    Receive(_active && target);
}

void Graphic::Receive(bool receives) {
    if (receives == (_receiverSlot != kNoSlot)) return;
    auto& graphics = ReceiverList();
    if (receives) {
        _receiverSlot = graphics.size();
        graphics.push_back(this);
    } else {
        // Removal in constant time: the last entry fills the gap, so with slots 0, 1, 2, removing
        // 0 puts the former 2 at 0. List order therefore means nothing. When this graphic is
        // itself last, its slot is written here too, so kNoSlot must be set afterwards.
        graphics[_receiverSlot] = graphics.back();
        graphics[_receiverSlot]->_receiverSlot = _receiverSlot;
        graphics.pop_back();
        _receiverSlot = kNoSlot;
    }
}

void Graphic::SetColor(Color color) {
    if (_color == color) return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() {
    return RectTransform::Ensure(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Find(GetGameObject());
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    AddQuad(mesh, GetRectTransform().GetRect(), Vector4(0, 0, 1, 1));
}

void Graphic::AddQuad(VertexHelper& mesh, Rect r, Vector4 uv) const {
    // Indices are offset by the vertices already there: after one quad, the next uses 4, 5, 6 and
    // 6, 7, 4.
    int32_t start = mesh.CurrentVertCount();
    mesh.AddVert({r.xMin(), r.yMin()}, _color, {uv.x, uv.y});
    mesh.AddVert({r.xMin(), r.yMax()}, _color, {uv.x, uv.w});
    mesh.AddVert({r.xMax(), r.yMax()}, _color, {uv.z, uv.w});
    mesh.AddVert({r.xMax(), r.yMin()}, _color, {uv.z, uv.y});
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

const VertexHelper& Graphic::Mesh() {
    Rect r = GetRectTransform().GetRect();
    // A resize sets no dirty flag here, so the rectangle is compared as well.
    if (!_meshDirty && r == _meshRect) return _mesh;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    GameObject& object = GetGameObject();
    // Enabled modifiers run in component order, each changing what the previous one left.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(&c);
        if (modifier && c.Enabled()) modifier->ModifyMesh(_mesh);
    }
    _meshRect = r;
    _meshDirty = false;
    return _mesh;
}

}  // namespace engine
