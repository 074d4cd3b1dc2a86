#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Position (with z for draw order), rotation and scale of an object relative to its parent, and the
// object's place among its siblings. Every object has exactly one, created with it.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // The sign is kept: a negative axis mirrors.
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the chain, rotation ignored.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Set by the engine on every change of this transform or of an ancestor; only its users clear it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed);

    // A stamp of this transform's last change of its local values or its parent, from one count over all
    // transforms, so that each change stamps higher than any before it. The highest stamp from here up
    // changes whenever the world placement may have: a reader that keeps what it worked out from the
    // placement compares it, and no user can clear it.
    uint64_t Revision() const { return _revision; }
    uint64_t ChainRevision() const;

    Transform* Parent() const;
    // Null parent makes the object a root of its scene. With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are. Parenting under a descendant throws.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    // A direct child by name; "a/b" walks down one name per step. Null when missing.
    Transform* Find(std::string_view path) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class Engine;
    friend class GameObject;

    Transform() = default;
    void MarkChanged();
    void Stamp();
    // A child was attached below: the subtree may now hold flags that are not set.
    void ForgetMarkedSubtree();
    // The list that holds this object and its siblings; null for a detached root.
    std::vector<std::unique_ptr<GameObject>>* Siblings() const;

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    bool _hasChanged = true;
    uint64_t _revision = 0;
    // Every transform of the subtree has had its flag set since any was cleared, so marking it again has
    // nothing to do: a moving parent of many objects marks them once, not at every frame.
    bool _subtreeMarked = false;
};

}  // namespace engine
