#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class CanvasScaler;
class GameObject;
class RectTransform;

// The root of a tree of UI elements, or a nested canvas that sorts on its own. A root screen-space canvas
// lays its RectTransform over the whole screen, in canvas units of the scaler's factor: without a render
// camera screen pixels are world units (the overlay); with one the canvas stands PlaneDistance in front of
// the camera, facing it and filling its view.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas that exists, in no order: the event system raycasts the trees under the root ones
    // instead of walking every object of the scenes.
    static const std::vector<Canvas*>& All();

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space camera or world-space canvas; a screen-space camera canvas without one
    // is drawn as an overlay.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int32_t order) { _sortingOrder = order; }
    // A nested canvas with override sorting uses its own layer and order; otherwise it sorts with its parent.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool override) { _overrideSorting = override; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The canvas whose layer and order this one draws with: itself when root or overriding.
    Canvas& SortingCanvas();
    int32_t SortingLayerValue();
    int32_t EffectiveSortingOrder();

    // The camera pointer positions are read through: none for an overlay.
    Camera* EventCamera();
    // Screen pixels per canvas unit (from the canvas scaler, else 1).
    float ScaleFactor() const;
    float ReferencePixelsPerUnit() const;

    // Lays a root screen-space canvas over the screen again; cheap when nothing changed. The event system
    // and the canvas's own update call it.
    void Refresh();

    // The nearest enabled canvas on the object or above it.
    static Canvas* Find(const GameObject& object);

protected:
    void OnEnable() override;
    void Update() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100;
    std::string _sortingLayerName = "Default";
    int32_t _sortingOrder = 0;
    bool _overrideSorting = false;

    // What the last full refresh laid the canvas over, so that a refresh with nothing changed (the usual
    // case: the canvas's update, the raycast and the screen's blockers each ask every frame) ends after
    // a few compares. Its pointers hold while the hierarchy's revision stands.
    struct Laid {
        bool valid = false;
        bool root = false;
        uint64_t hierarchy = 0;
        uint64_t chain = 0;
        uint64_t cameraChain = 0;
        const CanvasScaler* scaler = nullptr;
        RectTransform* rect = nullptr;
        Camera* camera = nullptr;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        float width = 0;
        float height = 0;
        float scale = 0;
        float planeDistance = 0;
        float orthographicSize = 0;
        Vector2 size;
    };
    bool StillLaid(float width, float height, float scale) const;
    Laid _laid;
};

}  // namespace engine
