/*
 * Keeps local position, rotation and scale as the only stored placement and works out world values
 * by walking the parent chain on each call. A setter writes the local value, stamps this transform
 * alone, then flags the whole subtree as changed. Re-parenting and sibling order move the owning
 * pointers between the lists of parents and scenes, so an object keeps its address while its place
 * changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Gives 0 for an axis scaled to nothing, where a plain division would spread infinities or NaN
// through the placement. What lay along that axis cannot be recovered.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

void Transform::MarkChanged() {
    // A set mark promises that every transform below is flagged and marked too, so the walk can
    // stop here. The mark is set only after the children are done, which keeps that promise.
    if (_subtreeMarked) return;
    _hasChanged = true;
    for (auto& child : GetGameObject()._children) child->GetTransform().MarkChanged();
    _subtreeMarked = true;
}

void Transform::ForgetMarkedSubtree() {
    // Stopping at the first unmarked ancestor is enough: a marked transform has only marked ones
    // below it, so nothing above an unmarked one can be marked.
    for (Transform* t = this; t && t->_subtreeMarked; t = t->Parent()) t->_subtreeMarked = false;
}

void Transform::SetHasChanged(bool changed) {
    _hasChanged = changed;
    // Ancestors must lose their marks as well, or their next move would return early and leave
    // this flag cleared. Setting the flag to true touches neither descendants nor the stamp.
    if (!changed) ForgetMarkedSubtree();
}

void Transform::Stamp() {
    // Transforms of detached trees are set off the main thread too.
    static std::atomic<uint64_t> count{0};
    // Relaxed order suffices because only the number itself must be unique and rising. The first
    // stamp is 1, so 0 means never stamped.
    _revision = count.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The maximum still rises when an object moves under a parent with older stamps, because SetParent
// stamps the moved object: from a chain at 9 to one at 4, the move itself stamps at least 10.
uint64_t Transform::ChainRevision() const {
    uint64_t highest = _revision;
    for (const Transform* t = Parent(); t; t = t->Parent()) highest = std::max(highest, t->_revision);
    return highest;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    Stamp();
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Kept at unit length, so zero x, y and z can only mean no turn; InverseTransformPoint relies
    // on this to skip the rotation.
    _localRotation = rotation.Normalized();
    Stamp();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    Stamp();
    MarkChanged();
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject()._parent;
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale first, then turn, then offset. InverseTransformPoint undoes these in the opposite
    // order, so the two must change together.
    Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The parents are walked into a list and undone from the root down without recursion, the point kept
    // in registers: a moving object is placed through this every frame. A chain deeper than the list
    // undoes its top part first.
    constexpr size_t kChain = 16;
    const Transform* chain[kChain];
    size_t depth = 0;
    const Transform* top = this;
    // With 17 transforms up to the root, the list takes the nearest 16 and `top` is left at the
    // root, which the recursive call undoes first. With exactly 16, `top` ends null and there is
    // no recursion.
    for (; top && depth < kChain; top = top->Parent()) chain[depth++] = top;
    Vector3 p = top ? top->InverseTransformPoint(world) : world;
    while (depth > 0) {
        const Transform& t = *chain[--depth];
        p = p - t._localPosition;
        // Most transforms are neither turned nor scaled; undoing no turn, or dividing by one, gives the
        // point back exactly.
        const Quaternion& r = t._localRotation;
        if (r.x != 0 || r.y != 0 || r.z != 0) p = r.Inverse() * p;
        const Vector3& s = t._localScale;
        if (s.x != 1 || s.y != 1 || s.z != 1)
            p = {SafeDivide(p.x, s.x), SafeDivide(p.y, s.y), SafeDivide(p.z, s.z)};
    }
    return p;
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Quaternion r = _localRotation;
    // Each ancestor multiplies from the left, so the root's turn is applied last.
    for (Transform* t = Parent(); t; t = t->Parent()) r = t->_localRotation * r;
    return r;
}

void Transform::SetRotation(Quaternion rotation) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (Transform* t = Parent(); t; t = t->Parent()) s = Vector3::Scale(s, t->_localScale);
    return s;
}

// A parent takes precedence over the scene, since only objects without a parent sit in the scene's
// root list.
std::vector<std::unique_ptr<GameObject>>* Transform::Siblings() const {
    GameObject& self = GetGameObject();
    if (self._parent) return &self._parent->_children;
    if (self._scene) return &self._scene->_roots;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    // Also makes a null parent a no-op for an object that is already a root. All the checks that
    // throw come before the first change, so a refused move leaves the hierarchy as it was.
    if (newParent == self._parent) return;
    for (GameObject* p = newParent; p; p = p->_parent) {
        if (p == &self) throw std::invalid_argument("cannot parent an object under itself or its descendant");
    }
    Scene* targetScene = newParent ? newParent->_scene : self._scene;
    if (!targetScene && !newParent) throw std::logic_error("a detached object needs a parent");
    if (self._scene && !targetScene)
        throw std::logic_error("cannot move a scene object into a detached tree");
    auto* from = Siblings();
    if (!from) throw std::logic_error("a detached root is owned by its builder");

    // Read before the move, while the old parent chain still defines them.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasLive = self.IsLive();

    HierarchyRevision::Bump();
    Stamp();
    auto it = std::find_if(from->begin(), from->end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is taken out before the slot is erased; erasing first would destroy this object
    // and its subtree.
    std::unique_ptr<GameObject> holder = std::move(*it);
    from->erase(it);
    self._parent = newParent;
    if (newParent) {
        newParent->_children.push_back(std::move(holder));
        newParent->GetTransform().ForgetMarkedSubtree();
    } else {
        targetScene->_roots.push_back(std::move(holder));
    }
    if (self._scene != targetScene) self.SetSceneRecursive(targetScene);

    // The fields are written directly because the stamp is already taken and MarkChanged runs once
    // below. Scale is divided per axis: world (2, 2, 1) under a parent of (2, 2, 1) becomes (1, 1,
    // 1). A zero parent axis gives 0, so that axis is not kept.
    if (worldPositionStays) {
        Transform* p = Parent();
        _localPosition = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = p ? (p->Rotation().Inverse() * worldRotation).Normalized() : worldRotation;
        Vector3 parentScale = p ? p->LossyScale() : Vector3{1, 1, 1};
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    MarkChanged();

    std::vector<GameObject*> changed;
    self.RefreshActive(changed);
    if (!self.IsLive()) return;
    auto& engine = Engine::Instance();
    // An object that has just become live needs its whole tree synced; one that was live already
    // needs it only for the objects RefreshActive listed.
    if (!wasLive) {
        engine.SyncTree(self);
    } else {
        for (GameObject* object : changed) engine.SyncComponents(*object);
    }
}

size_t Transform::ChildCount() const {
    return GetGameObject()._children.size();
}

Transform& Transform::GetChild(size_t index) const {
    auto& children = GetGameObject()._children;
    if (index >= children.size()) throw std::out_of_range("child index");
    return children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->GetGameObject()._children) {
            if (child->Name() == name) {
                next = &child->GetTransform();
                break;
            }
        }
        // Both the last name and a missing step end here, so `next` is either the match or null.
        // Among children of the same name the first wins, and there is no backtracking into the
        // others.
        if (slash == std::string_view::npos || !next) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

size_t Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (!siblings) return 0;
    GameObject& self = GetGameObject();
    for (size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == &self) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    size_t from = GetSiblingIndex();
    // An index past the end means the last place. The list holds at least this object, so the
    // subtraction cannot wrap.
    size_t to = std::min(index, siblings->size() - 1);
    if (from == to) return;
    auto first = siblings->begin();
    if (from < to) {
        // Moving A to 1 in ABC rotates the first two slots into BAC; the branch below moves C to 0
        // by rotating all three into CAB. Objects in between shift by one and keep their order.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Transform::SetAsLastSibling() {
    auto* siblings = Siblings();
    if (siblings) SetSiblingIndex(siblings->size() - 1);
}

}  // namespace engine
