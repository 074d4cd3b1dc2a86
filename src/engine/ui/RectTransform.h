#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class GameObject;

// The rectangle of a UI element, laid out in its parent's rectangle. It is a component beside the object's
// Transform and drives that transform's local x and y: the pivot sits at the anchor reference point (the
// anchors' rectangle in the parent, at the pivot's fractions) plus AnchoredPosition. Rotation, scale and z
// stay the Transform's own. A local position set on the Transform directly is adopted as the matching
// anchored position on the next read, so code may move elements either way.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The rectangle of an object's RectTransform, or null when it has none.
    static RectTransform* Of(const GameObject& object);
    // The object's RectTransform, added when missing.
    static RectTransform& Ensure(GameObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size minus the anchors' span of the parent; equal to the size when both anchors coincide.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // Makes the size along one axis exactly size, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the element's own space: the pivot is the origin.
    Rect GetRect() const;
    Vector2 Size() const;
    // The size this element takes in a parent rectangle of that size (no rectangle above: zero).
    Vector2 SizeWithin(Vector2 parentSize) const {
        return {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    }
    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    RectTransform* ParentRect() const;

    // Where the ray through a screen point meets the element's plane, in its local space. Without a camera
    // screen pixels are world units (an overlay canvas). False when the ray runs parallel to the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    // Whether the element's rectangle holds the screen point (minimum edges in, maximum edges out).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

private:
    Vector2 AnchorReference() const;
    // Adopts a local position written to the Transform by someone else, here and below.
    void Adopt() const;
    void AdoptChildren() const;
    // Writes the local position from the layout.
    void Place();
    // Places the element, then re-lays the children out in its new rectangle.
    void Apply();
    void ApplyChildren();
    template <class F>
    void Change(F&& change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{};
    // The local x and y last written to the Transform; anything else there was set from outside.
    mutable Vector2 _written{};
    mutable bool _adopted = false;
};

}  // namespace engine
