/*
 * Keeps screen-space root canvases laid over the screen and answers which canvas, camera, layer
 * and order apply to an object. The setters of mode, camera and plane distance, enabling and each
 * update all lead to Refresh, which compares the present state with the record in _laid and lays
 * the canvas anew only on a difference. The lookups walk up the parents and pass over disabled
 * canvases, so switching a canvas off can make one below it a root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/SortingLayer.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

#include <algorithm>

namespace engine {

namespace {

// Built on first use, so a canvas made during static initialization also finds the list ready.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Canvas::Canvas() {
    Canvases().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Canvases(), this);
}

// This is the live list: making or destroying a canvas while walking it invalidates the iterators.
const std::vector<Canvas*>& Canvas::All() {
    return Canvases();
}

// The search starts at the object itself; callers that want a canvas above begin at the parent.
Canvas* Canvas::Find(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        auto* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

// Switching to WorldSpace leaves the canvas where it was last laid, since Refresh does nothing in
// that mode.
void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    Refresh();
}

Camera* Canvas::WorldCamera() const {
    return _worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform().Parent();
    return !parent || !Find(parent->GetGameObject());
}

// Goes all the way to the top and keeps the last enabled canvas met. With none above, the canvas
// itself is the answer, even when disabled.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        auto* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas && canvas->Enabled()) root = canvas;
    }
    return *root;
}

// Climbs from canvas to canvas until one overrides sorting or has none above. For a plain canvas
// inside an overriding one inside a root, the overriding one answers.
Canvas& Canvas::SortingCanvas() {
    Canvas* c = this;
    while (!c->_overrideSorting) {
        Transform* parent = c->GetTransform().Parent();
        Canvas* up = parent ? Find(parent->GetGameObject()) : nullptr;
        if (!up) break;
        c = up;
    }
    return *c;
}

int32_t Canvas::SortingLayerValue() {
    return SortingLayer::ValueOf(SortingCanvas()._sortingLayerName);
}

int32_t Canvas::EffectiveSortingOrder() {
    return SortingCanvas()._sortingOrder;
}

// The root's mode and camera decide, whatever this canvas has set itself.
Camera* Canvas::EventCamera() {
    Canvas& root = RootCanvas();
    switch (root._renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root._worldCamera.Get();
        case RenderMode::WorldSpace:
            return root._worldCamera ? root._worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::Width()),
                                      static_cast<float>(Screen::Height()));
}

float Canvas::ReferencePixelsPerUnit() const {
    auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ReferencePixelsPerUnit() : 100;
}

// May be called only while the hierarchy stands and the canvas was laid as a root, because it
// reads through the kept rectangle pointer. The chain revisions stand for the placement of the
// canvas, the camera and what holds them; size and pivot are compared on the rectangle directly.
bool Canvas::StillLaid(float width, float height, float scale) const {
    const Laid& laid = _laid;
    if (laid.width != width || laid.height != height || laid.scale != scale ||
        laid.planeDistance != _planeDistance || laid.chain != GetTransform().ChainRevision())
        return false;
    Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    if (camera != laid.camera) return false;
    if (camera && (laid.cameraChain != camera->GetTransform().ChainRevision() ||
                   laid.orthographicSize != camera->OrthographicSize()))
        return false;
    return laid.rect->SizeDelta() == laid.size && laid.rect->Pivot() == Vector2(0.5f, 0.5f);
}

// Tests run from cheap to dear: mode, the hierarchy's revision, then StillLaid. Only after these
// does it look up the root state and write to the transform.
void Canvas::Refresh() {
    if (_renderMode == RenderMode::WorldSpace) return;
    const bool sameTrees = _laid.valid && _laid.hierarchy == HierarchyRevision::Current() && _laid.mode == _renderMode;
    // A canvas inside another stays one while the trees stand.
    if (sameTrees && !_laid.root) return;
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    // The scaler found by the last refresh stays while the trees do; its factor is asked each time, as
    // its settings may have changed.
    const CanvasScaler* scaler = sameTrees ? _laid.scaler : GetGameObject().GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ComputeScaleFactor(width, height) : 1;
    // The scale is divided by below, so zero or less becomes 1.
    if (scale <= 0) scale = 1;
    if (sameTrees && StillLaid(width, height, scale)) return;
    // Every field not named here returns to its default. For a nested canvas this short record is
    // enough to end the next refresh early.
    _laid = {.valid = true,
             .root = IsRootCanvas(),
             .hierarchy = HierarchyRevision::Current(),
             .scaler = scaler,
             .mode = _renderMode};
    if (!_laid.root) return;
    RectTransform& rect = RectTransform::Ensure(GetGameObject());
    Transform& t = GetTransform();
    Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    // The pivot is the rectangle's middle, so the canvas is placed by the screen's centre: (960,
    // 540) on 1920 x 1080.
    Vector3 position(width / 2, height / 2, 0);
    Quaternion rotation;
    float worldScale = scale;
    if (camera) {
        const Transform& ct = camera->GetTransform();
        rotation = ct.Rotation();
        // The camera's forward, from the rotation just found rather than another walk up its parents.
        position = ct.Position() + rotation * Vector3(0, 0, 1) * _planeDistance;
        // The orthographic size is half the view's height. With size 5 on 1080 pixels a pixel is
        // 10 / 1080 = 0.00926 units; at scale 1.5 a canvas unit is 0.0139, and the canvas's 720
        // units fill the 10 units of view.
        float unitsPerPixel = height > 0 ? 2 * camera->OrthographicSize() / height : 1;
        worldScale = scale * unitsPerPixel;
    }
    // In canvas units: 1920 x 1080 at scale 1.5 gives 1280 x 720.
    Vector2 size(width / scale, height / scale);
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.Pivot() != Vector2(0.5f, 0.5f)) rect.SetPivot({0.5f, 0.5f});
    if (t.LocalScale() != Vector3(worldScale, worldScale, worldScale)) {
        t.SetLocalScale({worldScale, worldScale, worldScale});
    }
    if (t.Rotation() != rotation) t.SetRotation(rotation);
    if (t.Position() != position) t.SetPosition(position);
    // Laid as it stands now, after its own changes (Ensure may have added the rectangle).
    if (_laid.hierarchy != HierarchyRevision::Current()) {
        // Keeping the older revision would make the next refresh take the trees for changed and
        // lay everything again.
        _laid.hierarchy = HierarchyRevision::Current();
        _laid.scaler = GetGameObject().GetComponent<CanvasScaler>();
    }
    // Read after the setters above, or this refresh's own changes would look like someone else's
    // next time.
    _laid.chain = t.ChainRevision();
    _laid.cameraChain = camera ? camera->GetTransform().ChainRevision() : 0;
    _laid.rect = &rect;
    _laid.camera = camera;
    _laid.width = width;
    _laid.height = height;
    _laid.scale = scale;
    _laid.planeDistance = _planeDistance;
    _laid.orthographicSize = camera ? camera->OrthographicSize() : 0;
    _laid.size = size;
}

void Canvas::OnEnable() {
    Refresh();
}

// Picks up changes that reach the canvas without a call, such as a new screen size or a moved
// camera.
void Canvas::Update() {
    Refresh();
}

}  // namespace engine
