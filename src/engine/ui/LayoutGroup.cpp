/*
 * Anchors, sizes and positions a group's active children, once the group is marked or their number
 * changes. Setters just raise the dirty flag; LateUpdate or RebuildImmediate then leads to
 * Rebuild, which gathers the children into a reused buffer and passes them to the virtual Layout.
 * The row and column layout measures its block, asks StartOffset where it begins, and places
 * children through SetChildAlongAxis, one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(RectOffset padding) {
    _padding = padding;
    MarkForRebuild();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _alignment = alignment;
    MarkForRebuild();
}

RectTransform& LayoutGroup::OwnRect() {
    return RectTransform::Ensure(GetGameObject());
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    const Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i).GetGameObject();
        if (!child.ActiveSelf()) continue;
        if (auto* rect = RectTransform::Of(child)) out.push_back(rect);
    }
}

void LayoutGroup::Rebuild() {
    CollectChildren(_scratch);
    _activeChildren = _scratch.size();
    // Cleared before Layout runs, so a MarkForRebuild made during the layout holds for the next
    // late update.
    _dirty = false;
    Layout(_scratch);
}

void LayoutGroup::LateUpdate() {
    if (!_dirty) {
        // Just the count is compared: resizing or reordering children needs MarkForRebuild.
        size_t active = 0;
        const Transform& t = GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            const GameObject& child = t.GetChild(i).GetGameObject();
            if (child.ActiveSelf() && RectTransform::Of(child)) ++active;
        }
        if (active == _activeChildren) return;
    }
    Rebuild();
}

void LayoutGroup::MarkLayoutForRebuild(GameObject& object) {
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) group->MarkForRebuild();
}

void LayoutGroup::RebuildImmediate(GameObject& object) {
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->Rebuild();
    }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) RebuildImmediate(t.GetChild(i).GetGameObject());
}

float LayoutGroup::AlignmentOn(int axis) const {
    // The anchors are numbered row by row: MiddleRight is 5, so 5 % 3 gives 1 across and 5 / 3
    // gives 0.5 down.
    int index = static_cast<int>(_alignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSize) {
    Vector2 size = OwnRect().Size();
    float available =
        axis == 0 ? size.x - _padding.left - _padding.right : size.y - _padding.top - _padding.bottom;
    // Negative when the block is too big; centring then overflows both sides equally.
    float surplus = available - requiredSize;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOn(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 min = child.AnchorMin(), max = child.AnchorMax();
    Vector2 delta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    if (axis == 0) {
        min.x = max.x = 0;
        delta.x = size;
        anchored.x = pos + size * pivot.x;
    } else {
        min.y = max.y = 1;
        delta.y = size;
        // Anchored to the top with y pointing up, hence the sign: pos 10, size 40 and pivot 0.5
        // give -30.
        anchored.y = -(pos + size * (1 - pivot.y));
    }
    child.SetAnchors(min, max);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(anchored);
}

void HorizontalOrVerticalLayoutGroup::Layout(const std::vector<RectTransform*>& children) {
    int cross = 1 - _axis;
    float total = 0;
    for (RectTransform* child : children) total += _axis == 0 ? child->Size().x : child->Size().y;
    // The check keeps size() - 1 from wrapping around for an empty group.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    float pos = StartOffset(_axis, total);
    for (RectTransform* child : children) {
        // Read before the anchors change, since a stretched child's size depends on them.
        Vector2 size = child->Size();
        float along = _axis == 0 ? size.x : size.y;
        float across = cross == 0 ? size.x : size.y;
        SetChildAlongAxis(*child, _axis, pos, along);
        SetChildAlongAxis(*child, cross, StartOffset(cross, across), across);
        pos += along + _spacing;
    }
}

}  // namespace engine
