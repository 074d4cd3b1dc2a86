#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

// Lets a component narrow where its element catches the pointer (on the element's object or above it).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Rewrites the mesh of the graphic on its object after the graphic has built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

// The base of every drawn UI element: colour, material, whether it catches the pointer, and the mesh it
// would draw.
class Graphic : public Component {
public:
    ~Graphic() override;

    // Every graphic that is enabled, active and catches raycasts, in no order: the pointer's raycast tests
    // these instead of walking the trees of the canvases.
    static const std::vector<Graphic*>& Receivers();

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    // Whether pointer raycasts may hit this element.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target);
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);

    RectTransform& GetRectTransform();
    Canvas* GetCanvas() const;

    // The mesh as built now, with the mesh modifiers on the object applied. Rebuilt when marked or when
    // the rectangle changed since the last build.
    const VertexHelper& Mesh();
    // Asks for a new mesh at the next read.
    void SetVerticesDirty() { _meshDirty = true; }
    void SetAllDirty() { SetVerticesDirty(); }

protected:
    // They keep the list of receivers; final so that no graphic can leave it stale.
    void OnEnable() final;
    void OnDisable() final;

    // Fills the mesh for the current rectangle; the default is a quad of the whole rectangle.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    // Adds a quad of the rectangle in the graphic's colour; uv holds the minimum (x, y) and maximum (z, w).
    void AddQuad(VertexHelper& mesh, Rect r, Vector4 uv) const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    VertexHelper _mesh;
    bool _meshDirty = true;
    Rect _meshRect;
    void Receive(bool receives);

    bool _active = false;
    // Place in the list of receivers, or npos.
    size_t _receiverSlot = static_cast<size_t>(-1);
};

}  // namespace engine
