/*
 * Stretches a panel over its whole root canvas by finding that canvas's rectangle in the space of
 * the panel's parent, then writing anchors, pivot, size and position. Each finished layout records
 * its inputs and results in _covered, and the next call compares against that record and returns
 * early when all of it still matches. The hierarchy revision is compared before any recorded
 * pointer is followed.
 */
#include "app/stack/UIBlocker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::UI {

// The order matters: the first line proves the recorded pointers still hold, and the compares
// after it follow them. The panel's own values are compared too, so a change made to it from
// outside also brings a new layout.
bool UIBlocker::StillCovered() const {
    const Covered& c = _covered;
    if (!c.valid || c.hierarchy != engine::HierarchyRevision::Current()) return false;
    const engine::Vector2 middle(0.5f, 0.5f);
    return c.rootChain == c.root->GetTransform().ChainRevision() && c.screen->SizeDelta() == c.screenSize &&
           c.screen->Pivot() == c.screenPivot && c.screen->AnchorMin() == c.screenAnchorMin &&
           c.screen->AnchorMax() == c.screenAnchorMax && c.parentChain == GetTransform().Parent()->ChainRevision() &&
           c.own == GetTransform().Revision() && c.rect->AnchorMin() == middle && c.rect->AnchorMax() == middle &&
           c.rect->Pivot() == middle && c.rect->SizeDelta() == c.size && c.rect->AnchoredPosition() == c.anchoredPosition;
}

void UIBlocker::CoverCanvas() {
    if (_covered.valid && _covered.hierarchy == engine::HierarchyRevision::Current()) {
        // The root canvas is laid over the screen first: a changed screen moves what is covered.
        _covered.root->Refresh();
        if (StillCovered()) return;
    }
    // Dropped before the early returns below, so a layout that cannot finish leaves no record that
    // looks current.
    _covered.valid = false;
    engine::GameObject& object = GetGameObject();
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    engine::Transform* parent = GetTransform().Parent();
    engine::Canvas* canvas = engine::Canvas::Find(object);
    if (!rect || !parent || !canvas) return;
    engine::Canvas& root = canvas->RootCanvas();
    // On the root canvas's own object the panel would resize the very rectangle it is measured
    // from.
    if (&root.GetGameObject() == &object) return;
    root.Refresh();
    engine::RectTransform* screen = engine::RectTransform::Of(root.GetGameObject());
    if (!screen) return;

    const auto corners = screen->GetWorldCorners();
    // Two opposite corners are enough for an unturned rectangle; the min and max below put them in
    // order if the parent's space flips an axis.
    const engine::Vector3 a = parent->InverseTransformPoint(corners[0]);
    const engine::Vector3 b = parent->InverseTransformPoint(corners[2]);
    const engine::Vector2 min(std::min(a.x, b.x), std::min(a.y, b.y));
    const engine::Vector2 max(std::max(a.x, b.x), std::max(a.y, b.y));
    const engine::Vector2 size = max - min;
    const engine::Vector2 centre = min + size * 0.5f;

    // Anchored at the parent's centre with a fixed size: the parent's rectangle then only shifts the
    // reference point, which the position below takes out again.
    const engine::Vector2 middle(0.5f, 0.5f);
    if (rect->AnchorMin() != middle || rect->AnchorMax() != middle) rect->SetAnchors(middle, middle);
    if (rect->Pivot() != middle) rect->SetPivot(middle);
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
    // Read after the setters above, since anchors and pivot decide what the position is measured
    // from. If the centre is 0 and local less anchored gives a reference of 30, the wanted
    // position is -30.
    const engine::Vector3 local = GetTransform().LocalPosition();
    const engine::Vector2 anchored = rect->AnchoredPosition();
    const engine::Vector2 reference = engine::Vector2(local.x, local.y) - anchored;
    const engine::Vector2 wanted = centre - reference;
    if (anchored != wanted) rect->SetAnchoredPosition(wanted);
    // Taken after the writes, so this layout's own changes do not count as a difference next time.
    _covered = {.valid = true,
                .hierarchy = engine::HierarchyRevision::Current(),
                .root = &root,
                .screen = screen,
                .rect = rect,
                .rootChain = root.GetTransform().ChainRevision(),
                .parentChain = parent->ChainRevision(),
                .own = GetTransform().Revision(),
                .screenSize = screen->SizeDelta(),
                .screenPivot = screen->Pivot(),
                .screenAnchorMin = screen->AnchorMin(),
                .screenAnchorMax = screen->AnchorMax(),
                .size = rect->SizeDelta(),
                .anchoredPosition = rect->AnchoredPosition()};
}

}  // namespace Nimbel::UI
