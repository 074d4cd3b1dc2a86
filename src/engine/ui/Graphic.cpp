#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

}  // namespace

Graphic::~Graphic() {
    Unregister();
}

const std::vector<Graphic*>& Graphic::Registered() {
    return Registry();
}

void Graphic::OnEnable() {
    if (_registryIndex >= 0) return;
    _registryIndex = static_cast<int64_t>(Registry().size());
    Registry().push_back(this);
}

void Graphic::OnDisable() {
    Unregister();
}

void Graphic::Unregister() {
    if (_registryIndex < 0) return;
    auto& graphics = Registry();
    Graphic* last = graphics.back();
    graphics[static_cast<size_t>(_registryIndex)] = last;
    last->_registryIndex = _registryIndex;
    graphics.pop_back();
    _registryIndex = -1;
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

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
    if (!_raycastTarget || !IsActiveAndEnabled()) return false;
    if (!RectTransform::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera))
        return false;
    // Filters and groups count up to the canvas that sorts this element; above an overriding canvas they
    // belong to another drawing.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const GameObject& object = t->GetGameObject();
        bool stopAtGroups = false;
        bool stopHere = false;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (!c.IsActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(&c)) {
                if (!group->BlocksRaycasts()) return false;
                if (group->IgnoreParentGroups()) stopAtGroups = true;
            } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(&c)) {
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            } else if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
                if (canvas->OverrideSorting()) stopHere = true;
            }
        }
        if (stopHere || stopAtGroups) break;
    }
    return true;
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    Rect r = GetRectTransform().GetRect();
    mesh.AddVert({r.xMin(), r.yMin()}, _color, {0, 0});
    mesh.AddVert({r.xMin(), r.yMax()}, _color, {0, 1});
    mesh.AddVert({r.xMax(), r.yMax()}, _color, {1, 1});
    mesh.AddVert({r.xMax(), r.yMin()}, _color, {1, 0});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

const VertexHelper& Graphic::Mesh() {
    Rect r = GetRectTransform().GetRect();
    if (!_meshDirty && r == _meshRect) return _mesh;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    GameObject& object = GetGameObject();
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
