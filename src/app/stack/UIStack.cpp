/*
 * Pushes groups onto the stack and takes them off, keeping the object hierarchy, the blockers and
 * the hidden layers in step with it. A push parents the group, covers the screen, may hide the
 * group below and then reports; a pop runs the group's action, may destroy it, wakes a hidden
 * group that is top again and then reports.
 */
#include "app/stack/UIStack.h"

#include <stdexcept>

#include "app/stack/UIBlocker.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace Nimbel::UI {

engine::GameObject* UIStack::InstantiateObject(const std::string& templateName) {
    return engine::Engine::Instance().Instantiate(templateName, _container.Get());
}

void UIStack::RefuseTemplate(engine::GameObject* object, const std::string& templateName) {
    // Destroyed before the throw, after which nobody would hold the object.
    if (object) engine::Engine::Instance().Destroy(*object);
    throw std::invalid_argument("no stackable template named " + templateName);
}

void UIStack::PushElement(engine::Component& component, IUIGroup& group, bool shouldDestroyOnPop,
                          std::function<void()> onPoppedFromStack, bool hideUnderLayer,
                          std::type_index type) {
    auto& engine = engine::Engine::Instance();
    group.SetBelongingStack(this);

    engine::Transform& groupTransform = component.GetTransform();
    engine::GameObject* blocker = engine.Instantiate(_blockerPrefab, &groupTransform);
    if (blocker) {
        // First among its siblings, the blocker lies behind the group's content, which stays
        // touchable.
        blocker->GetTransform().SetAsFirstSibling();
        blocker->SetActive(true);
    }

    engine::GameObject& object = component.GetGameObject();
    engine::Ref<engine::Component> top;
    if (dynamic_cast<IUIGroupTop*>(&group)) top = engine::Ref<engine::Component>(component);

    groupTransform.SetParent(_container.Get(), false);
    groupTransform.SetAsLastSibling();
    // Laid over the screen at once, so the very next tap cannot slip past the new group's edges.
    if (auto* cover = blocker ? blocker->GetComponent<UIBlocker>() : nullptr) cover->CoverCanvas();

    // Runs before the new element is added, while the back is still the group below. Only a group
    // with UiGroupTop is hidden, because Pop can wake no other kind.
    if (hideUnderLayer && !_stack.empty()) {
        StackElement& below = _stack.back();
        if (below.UiGroupTop() && below.UiObject) below.UiObject->SetActive(false);
    }

    _stack.push_back(StackElement{engine::Ref<engine::Component>(component), top,
                                  engine::Ref<engine::GameObject>(object), shouldDestroyOnPop,
                                  std::move(onPoppedFromStack)});
    if (OnStackPushed) OnStackPushed(Count(), type);
}

void UIStack::Pop() {
    if (_stack.empty()) return;
    // Taken off before its action runs, so the action sees the stack without this group and may
    // push, which can move the vector's elements.
    StackElement element = std::move(_stack.back());
    _stack.pop_back();

    if (element.OnPoppedFromStack) element.OnPoppedFromStack();

    IUIGroup* ui = element.Ui();
    // The type is read before the object is destroyed; void stands for a group that is already
    // gone.
    std::type_index type = ui ? std::type_index(typeid(*ui)) : std::type_index(typeid(void));

    if (element.ShouldDestroyOnPop && element.UiObject) engine::Engine::Instance().Destroy(*element.UiObject);

    // The pop action may have pushed a follow-up group: look at whatever is the top now.
    if (!_stack.empty()) {
        StackElement& now = _stack.back();
        IUIGroupTop* groupTop = now.UiGroupTop();
        // A group that is still active was never hidden and gets no OnShow.
        if (groupTop && now.UiObject && !now.UiObject->ActiveSelf()) {
            now.UiObject->SetActive(true);
            groupTop->OnShow();
        }
    }
    if (OnStackPopped) OnStackPopped(Count(), type);
}

void UIStack::Clear() {
    while (!_stack.empty()) {
        // Copied first, because pop_back destroys the element that holds it. ShouldDestroyOnPop is
        // not asked here.
        engine::Ref<engine::GameObject> object = _stack.back().UiObject;
        _stack.pop_back();
        if (object) engine::Engine::Instance().Destroy(*object);
    }
}

void UIStack::UpdateCamera() {
    auto* canvas = GetGameObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->SetWorldCamera(engine::Camera::Main());
}

// Clears the world camera that UpdateCamera sets; without a canvas on this object neither does
// anything.
void UIStack::OverlayCamera() {
    if (auto* canvas = GetGameObject().GetComponent<engine::Canvas>()) canvas->SetWorldCamera(nullptr);
}

void UIStack::Start() {
    UpdateCamera();
}

}  // namespace Nimbel::UI
