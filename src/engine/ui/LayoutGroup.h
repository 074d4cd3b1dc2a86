#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Places the active children of its object (those with a RectTransform) inside its rectangle, less the
// padding. Children keep their sizes unless the group sets them (the grid's cell size); they are anchored
// to the group's top left. The layout is computed when marked for rebuild (and when the number of active
// children changed), in the late update, or at once with RebuildImmediate.
class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment);

    void MarkForRebuild() { _dirty = true; }
    // Lays the children out now.
    void Rebuild();

    // Marks the layout groups on the object for the next late update.
    static void MarkLayoutForRebuild(GameObject& object);
    // Lays out the groups at and below the object now, parents first.
    static void RebuildImmediate(GameObject& object);

protected:
    virtual void Layout(const std::vector<RectTransform*>& children) = 0;
    void OnEnable() override { _dirty = true; }
    void LateUpdate() override;

    RectTransform& OwnRect();
    // The offset from the padded area's start (left or top) along an axis that aligns a block of this size.
    float StartOffset(int axis, float requiredSize);
    float AlignmentOn(int axis) const;
    // Puts the child at pos from the group's left (axis 0) or top (axis 1) edge with that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    void CollectChildren(std::vector<RectTransform*>& out) const;

    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _dirty = true;
    size_t _activeChildren = 0;
    std::vector<RectTransform*> _scratch;
};

// Children in a row (horizontal) or a column (vertical), spacing apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        MarkForRebuild();
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}
    void Layout(const std::vector<RectTransform*>& children) override;

private:
    int _axis;
    float _spacing = 0;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
