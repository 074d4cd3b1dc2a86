#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Whether a draws over b.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    bool overlayA = a.eventCamera == nullptr, overlayB = b.eventCamera == nullptr;
    if (overlayA != overlayB) return overlayA;
    float depthA = a.eventCamera ? a.eventCamera->Depth() : 0;
    float depthB = b.eventCamera ? b.eventCamera->Depth() : 0;
    if (depthA != depthB) return depthA > depthB;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
}

enum Kind : uint8_t { kRect = 1, kGraphic = 2, kCanvas = 4, kGroup = 8, kFilter = 16 };

// What a component is to the raycast, found once per component type: the walk visits every element of
// every canvas, and asking each component with dynamic_cast would cost more than the rest of the walk.
uint8_t KindOf(const Component& c) {
    // A few dozen types in all: each is looked up in a small direct-mapped table by its address, and
    // asked with dynamic_cast only the first time it is seen or when another type took its slot.
    struct Slot {
        const std::type_info* type = nullptr;
        uint8_t kind = 0;
    };
    static std::array<Slot, 256> slots;
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (slots.size() - 1)];
    if (slot.type == type) return slot.kind;
    if (const auto found = kinds.find(type); found != kinds.end()) {
        slot = {type, found->second};
        return found->second;
    }
    uint8_t k = 0;
    if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
    if (dynamic_cast<const ICanvasRaycastFilter*>(&c)) k |= kFilter;
    kinds.emplace(type, k);
    slot = {type, k};
    return k;
}

// A point and direction expressed in a child's space, from its parent's.
Vector3 IntoLocal(const Transform& t, Vector3 v, bool isPoint) {
    if (isPoint) v = v - t.LocalPosition();
    // Most UI elements are not turned; skip the rotation for them.
    Quaternion r = t.LocalRotation();
    if (r != Quaternion::Identity()) v = r.Inverse() * v;
    Vector3 s = t.LocalScale();
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::EnsureInstalled();
    Engine::Instance().InstallSystem(FrameSystem::EventSystem, [] {
        if (EventSystem* system = Current()) system->Process();
    });
}

void EventSystem::Awake() {
    EnsureInstalled();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    if (_processing) {
        _dropPointers = true;
    } else {
        _pointers.clear();
    }
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

struct EventSystem::WalkState {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    int32_t layer = 0;
    int32_t order = 0;
    // A canvas group above lets rays through.
    bool passThrough = false;
    // The pointer's ray in the parent's space.
    Vector3 origin;
    Vector3 direction;
    // The parent's rectangle size (zero without a rectangle).
    Vector2 parentSize;
    // Where the raycast filters that apply below start in _filters.
    size_t filterBase = 0;
};

namespace {

// The place of a live scene object in hierarchy order: its scene (the active one before the kept one),
// then the sibling index of each object from its root down, into `path`. False outside both scenes.
bool HierarchyPath(const GameObject& object, std::vector<size_t>& path) {
    SceneManager& scenes = Engine::Instance().GetScenes();
    const Scene* scene = object.GetScene();
    if (scene != &scenes.ActiveScene() && scene != &scenes.KeptScene()) return false;
    path.clear();
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        path.push_back(t->GetSiblingIndex());
    path.push_back(scene == &scenes.ActiveScene() ? 0 : 1);
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace

void EventSystem::CollectHits(Vector2 screenPoint) {
    _hits.clear();
    _filters.clear();
    _screenPoint = screenPoint;
    _drawIndex = 0;
    // Only what lies under a canvas can be hit: the root canvases (enabled, in an active object, with no
    // enabled canvas above) are raycast in hierarchy order, and the objects outside them are not walked.
    _roots.clear();  // the paths keep their storage for the next raycast
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->Enabled() || !canvas->GetGameObject().ActiveInHierarchy()) continue;
        const Transform* parent = canvas->GetTransform().Parent();
        if (parent && Canvas::Find(parent->GetGameObject())) continue;
        if (_paths.size() <= _roots.size()) _paths.emplace_back();
        if (!HierarchyPath(canvas->GetGameObject(), _paths[_roots.size()])) continue;
        _roots.push_back({canvas, _roots.size()});
    }
    // No root canvas lies above another, so no path is a prefix of another.
    std::sort(_roots.begin(), _roots.end(),
              [this](const RootCanvas& a, const RootCanvas& b) { return _paths[a.path] < _paths[b.path]; });
    for (const RootCanvas& root : _roots) {
        // What the walk from the scene root would carry into the canvas: whether a group above lets rays
        // through, and the size of the rectangle it lies in.
        WalkState state;
        _ancestors.clear();
        for (Transform* t = root.canvas->GetTransform().Parent(); t; t = t->Parent()) _ancestors.push_back(t);
        for (auto it = _ancestors.rbegin(); it != _ancestors.rend(); ++it) {
            GameObject& object = (*it)->GetGameObject();
            RectTransform* rect = nullptr;
            for (size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& c = object.ComponentAt(i);
                const uint8_t kind = KindOf(c);
                if (kind & kRect) {
                    rect = static_cast<RectTransform*>(&c);
                } else if ((kind & kGroup) && c.Enabled()) {
                    auto& group = static_cast<CanvasGroup&>(c);
                    state.passThrough =
                        (group.IgnoreParentGroups() ? false : state.passThrough) || !group.BlocksRaycasts();
                }
            }
            state.parentSize = rect ? rect->SizeWithin(state.parentSize) : Vector2();
        }
        Visit(root.canvas->GetGameObject(), state);
    }
}

void EventSystem::Visit(GameObject& object, WalkState state) {
    if (!object.ActiveSelf()) return;
    Transform& t = object.GetTransform();
    if (state.canvas) {
        state.origin = IntoLocal(t, state.origin, true);
        state.direction = IntoLocal(t, state.direction, false);
    }
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    size_t filtersBefore = _filters.size();
    // Whether a group on this object itself lets rays through, whatever the groups above say.
    bool ownPassThrough = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        uint8_t kind = KindOf(c);
        if (kind & kRect) {
            rect = static_cast<RectTransform*>(&c);
            continue;
        }
        if (!kind || !c.Enabled()) continue;
        if ((kind & kGraphic) && !graphic) graphic = static_cast<Graphic*>(&c);
        if (kind & kCanvas) canvas = static_cast<Canvas*>(&c);
        if (kind & kGroup) {
            auto& group = static_cast<CanvasGroup&>(c);
            state.passThrough =
                (group.IgnoreParentGroups() ? false : state.passThrough) || !group.BlocksRaycasts();
            ownPassThrough = ownPassThrough || !group.BlocksRaycasts();
        }
        if (kind & kFilter) _filters.push_back(dynamic_cast<ICanvasRaycastFilter*>(&c));
    }
    if (canvas) {
        if (!state.canvas) {
            // A root canvas: lay it over the screen, then bring the pointer's ray into its space.
            canvas->Refresh();
            state.camera = canvas->EventCamera();
            Ray ray = state.camera ? state.camera->ScreenPointToRay({_screenPoint.x, _screenPoint.y, 0})
                                   : Ray{Vector3(_screenPoint.x, _screenPoint.y, -100), Vector3(0, 0, 1)};
            state.origin = t.InverseTransformPoint(ray.origin);
            state.direction = t.InverseTransformPoint(ray.origin + ray.direction) - state.origin;
        }
        if (!state.canvas || canvas->OverrideSorting()) {
            // Groups and filters above a canvas that sorts on its own belong to another drawing.
            state.layer = canvas->SortingLayerValue();
            state.order = canvas->SortingOrder();
            state.filterBase = filtersBefore;
            if (state.canvas) state.passThrough = ownPassThrough;
        }
        state.canvas = canvas;
    }
    Vector2 size = rect ? rect->SizeWithin(state.parentSize) : Vector2();
    if (state.canvas && graphic && rect && !state.passThrough && graphic->RaycastTarget() &&
        graphic->IsActiveAndEnabled() && std::fabs(state.direction.z) > 1e-9f) {
        float along = -state.origin.z / state.direction.z;
        Vector3 p = state.origin + state.direction * along;
        Vector2 pivot = rect->Pivot();
        Rect area(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        if (area.Contains({p.x, p.y})) {
            bool accepted = true;
            for (size_t i = state.filterBase; i < _filters.size() && accepted; ++i) {
                accepted = _filters[i]->IsRaycastLocationValid(_screenPoint, state.camera);
            }
            if (accepted) {
                _hits.push_back(
                    {&object, graphic, state.canvas, state.camera, state.layer, state.order, _drawIndex});
            }
        }
    }
    ++_drawIndex;
    state.parentSize = size;
    for (size_t i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i).GetGameObject(), state);
    _filters.resize(filtersBefore);
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    CollectHits(screenPoint);
    if (_hits.empty()) return {};
    const RaycastResult* best = &_hits[0];
    for (size_t i = 1; i < _hits.size(); ++i) {
        if (Above(_hits[i], *best)) best = &_hits[i];
    }
    return *best;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    CollectHits(screenPoint);
    out = _hits;
    std::stable_sort(out.begin(), out.end(), Above);
}

void EventSystem::Track(PointerEventData& data, Vector2 position, bool pressed) {
    data.delta = pressed ? Vector2() : position - data.position;
    data.position = position;
}

void EventSystem::Process() {
    _processing = true;
    ProcessPointers();
    _processing = false;
    if (_dropPointers) {
        _dropPointers = false;
        _pointers.clear();
    }
}

void EventSystem::ProcessPointers() {
    const auto& touches = Input::Touches();
    if (touches.empty()) {
        ProcessPointer(PointerEventData::kMousePointerId, Input::MousePosition(),
                       Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        return;
    }
    for (const Touch& touch : touches) {
        ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                       touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled);
    }
}

void EventSystem::ProcessPointer(int32_t pointerId, Vector2 position, bool pressed, bool released) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) {
        // A pointer that went down while no event system listened is not a press of ours.
        if (!pressed) return;
        it = _pointers.emplace(pointerId, PointerEventData{}).first;
        it->second.pointerId = pointerId;
    }
    PointerEventData& data = it->second;
    Track(data, position, pressed);
    ProcessPress(data, pressed, released);
    if (released) {
        _pointers.erase(pointerId);
    } else {
        ProcessDrag(data);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    if (pressed) {
        data.eligibleForClick = true;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        RaycastResult hit = Raycast(data.position);
        data.pointerCurrentRaycast = hit.gameObject;
        data.eventCamera = hit.eventCamera;
        data.pressEventCamera = hit.eventCamera;
        GameObject* target = hit.gameObject;
        GameObject* pressedObject = GetEventHandler<IPointerDownHandler>(target);
        Execute(pressedObject, data, &IPointerDownHandler::OnPointerDown);
        if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(target);
        data.pointerPress = pressedObject;
        data.rawPointerPress = target;
        data.pointerDrag = GetEventHandler<IDragHandler>(target);
        Execute(data.pointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        RaycastResult hit = Raycast(data.position);
        data.pointerCurrentRaycast = hit.gameObject;
        data.eventCamera = hit.eventCamera;
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit.gameObject);
        if (data.pointerPress && data.pointerPress.Get() == clickTarget && data.eligibleForClick) {
            Execute(clickTarget, data, &IPointerClickHandler::OnPointerClick);
        }
        if (data.pointerDrag && data.dragging) {
            Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || (data.delta.x == 0 && data.delta.y == 0)) return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(_dragThreshold);
        if (!data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    if (data.pointerPress != data.pointerDrag) {
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

}  // namespace engine
