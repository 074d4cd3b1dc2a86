#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/stack/IUIDialog.h"
#include "app/stack/IUIGroup.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class StackedGroup;

namespace Nimbel::UI {

// The dialog stack: groups laid over the scene, the last pushed on top. Each pushed group gets a blocker
// clone behind its content, so only the top group can be touched. Templates are named templates of the
// engine's registry; every group made from one is destroyed when popped.
class UIStack final : public engine::Component {
public:
    using StackCallback = std::function<void(int32_t count, std::type_index type)>;

    struct StackElement {
        engine::Ref<engine::Component> UiComponent;
        // The same group when it can be hidden and woken again, else null.
        engine::Ref<engine::Component> UiGroupTopComponent;
        engine::Ref<engine::GameObject> UiObject;
        bool ShouldDestroyOnPop = false;
        std::function<void()> OnPoppedFromStack;

        IUIGroup* Ui() const { return dynamic_cast<IUIGroup*>(UiComponent.Get()); }
        IUIGroupTop* UiGroupTop() const { return dynamic_cast<IUIGroupTop*>(UiGroupTopComponent.Get()); }
    };

    // Raised at the end of every Pop and Push with the count after the change and the group's type.
    StackCallback OnStackPopped;
    StackCallback OnStackPushed;

    // Set by the canvas template: the blocker template cloned behind every group and the container.
    void SetBlockerPrefab(std::string templateName) { _blockerPrefab = std::move(templateName); }
    const std::string& BlockerPrefab() const { return _blockerPrefab; }
    void SetContainer(engine::Transform* container) { _container = container; }
    engine::Transform* Container() const { return _container.Get(); }

    int32_t Count() const { return static_cast<int32_t>(_stack.size()); }
    bool Empty() const { return _stack.empty(); }
    // The top group; null when the stack is empty.
    IUIGroup* Top() const { return _stack.empty() ? nullptr : _stack.back().Ui(); }
    const std::vector<StackElement>& Elements() const { return _stack; }

    template <class T>
    T& Push(T& group, bool shouldDestroyOnPop, std::function<void()> onPoppedFromStack = nullptr,
            bool hideUnderLayer = false) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IUIGroup, T>,
                      "a stacked group is a component implementing IUIGroup");
        PushElement(group, group, shouldDestroyOnPop, std::move(onPoppedFromStack), hideUnderLayer,
                    typeid(group));
        return group;
    }

    template <class T>
    T& PushPrefab(const std::string& templateName, bool hideUnderLayer = false) {
        return Push(Instantiate<T>(templateName), true, nullptr, hideUnderLayer);
    }

    template <class T>
    T& PushPrefab(const std::string& templateName, std::function<void()> onPoppedFromStack) {
        return Push(Instantiate<T>(templateName), true, std::move(onPoppedFromStack), false);
    }

    // A dialog whose answer goes to its OnDialogClosed when it is popped; the callback is read at the
    // pop, so callbacks chained after the push are delivered.
    template <class T>
    T& PushDialogPrefab(const std::string& templateName) {
        return PushDialog<T, UIDialogResult>(templateName);
    }
    template <class T>
    T& PushDialogIntPrefab(const std::string& templateName) {
        return PushDialog<T, int32_t>(templateName);
    }
    template <class T>
    T& PushDialogStringPrefab(const std::string& templateName) {
        return PushDialog<T, std::string>(templateName);
    }

    // What Open runs on a window when it is given no show of its own.
    struct CallShow {
        template <class T>
        void operator()(T& window) const {
            window.Show();
        }
    };

    // How a screen opens one of our windows (a StackedGroup): pushes the template's window over what is
    // shown (it is destroyed when popped), chains onClosed to a dialog's answer, then runs show on the
    // window, all before it returns. show gives the window its values and calls its Show, so the values
    // are in place before the window's first frame, when its presenter starts the model; without a show
    // the window's Show() runs. The window's OnPopFromStack is its pop action.
    //
    //     stack.Open<GiveUpDialogPresenter>(Prefabs().GiveUpDialog, onAnswer,
    //                                       [&](GiveUpDialogPresenter& dialog) { dialog.Show(items, 0); });
    template <class T, std::invocable<T&> Show = CallShow>
    T& Open(const std::string& templateName, Show&& show = {}) {
        T& window = PushOwn<T>(templateName);
        show(window);
        return window;
    }
    template <class T, std::invocable<T&> Show = CallShow>
    T& Open(const std::string& templateName, typename T::ClosedCallback onClosed, Show&& show = {}) {
        T& window = PushOwn<T>(templateName);
        window.ChainOnDialogClosed(std::move(onClosed));
        show(window);
        return window;
    }

    void Pop();
    // Destroys every element without pop actions, events or reactivation.
    void Clear();

    void UpdateCamera();
    void OverlayCamera();

protected:
    void Start() override;

private:
    template <class T>
    T& Instantiate(const std::string& templateName) {
        engine::GameObject* object = InstantiateObject(templateName);
        T* group = object ? object->GetComponent<T>() : nullptr;
        if (!group) RefuseTemplate(object, templateName);
        return *group;
    }

    template <class T, class R>
    T& PushDialog(const std::string& templateName) {
        static_assert(std::is_base_of_v<IUIDialog<R>, T>, "the template's group must be a dialog of R");
        T& dialog = Instantiate<T>(templateName);
        engine::Ref<T> handle(dialog);
        return Push(
            dialog, true,
            [handle] {
                T* target = handle.Get();
                if (!target) return;
                if (const auto& closed = target->OnDialogClosed()) closed(target->Result());
            },
            false);
    }

    template <class T>
    T& PushOwn(const std::string& templateName) {
        static_assert(std::is_base_of_v<::StackedGroup, T>, "Open is for windows on the StackedGroup base");
        T& window = Instantiate<T>(templateName);
        engine::Ref<T> handle(window);
        return Push(
            window, true,
            [handle] {
                if (T* target = handle.Get()) target->OnPopFromStack();
            },
            false);
    }

    // Builds the named template under the container; null for an unknown name.
    engine::GameObject* InstantiateObject(const std::string& templateName);
    // Destroys what the template built, when anything, and throws std::invalid_argument.
    [[noreturn]] static void RefuseTemplate(engine::GameObject* object, const std::string& templateName);

    void PushElement(engine::Component& component, IUIGroup& group, bool shouldDestroyOnPop,
                     std::function<void()> onPoppedFromStack, bool hideUnderLayer, std::type_index type);

    std::string _blockerPrefab;
    engine::Ref<engine::Transform> _container;
    std::vector<StackElement> _stack;
};

}  // namespace Nimbel::UI
