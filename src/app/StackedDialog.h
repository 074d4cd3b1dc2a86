#pragma once

#include <utility>

#include "app/IUIDialog.h"
#include "app/IUIGroup.h"
#include "app/UIStack.h"
#include "engine/core/Ref.h"

// What every dialog on a UI stack keeps: the stack it stands on, its answer and the callbacks that
// receive that answer when the stack pops it. Dialogs add their own back-key answer.
template <class T>
class StackedDialog : public Nimbel::UI::IUIGroup, public IUIDialog<T> {
public:
    using ClosedCallback = typename IUIDialog<T>::ClosedCallback;

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    T Result() const override { return _result; }
    void SetResult(T result) override { _result = result; }
    const ClosedCallback& OnDialogClosed() const override { return _onDialogClosed; }
    void SetOnDialogClosed(ClosedCallback callback) override { _onDialogClosed = std::move(callback); }

protected:
    // Leaves the stack, which hands the answer on; nothing when the stack is already gone.
    void PopFromStack() {
        if (auto* stack = _belongingStack.Get()) stack->Pop();
    }

private:
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
    T _result{};
    ClosedCallback _onDialogClosed;
};
