#pragma once

#include <utility>

#include "app/stack/IUIDialog.h"
#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Ref.h"

// The skeleton every window and dialog on a UI stack repeats, for a component to derive from beside
// its component base (a ScreenComponent, or a Presenter, which binds it by itself when it wakes).
// Screens open them with UIStack::Open; an awaited dialog derives from AwaitedDialog<T> instead.

// A group on a UI stack: it keeps the stack it was pushed on and leaves it when it closes, either once its
// bound view animation's hide has finished or, for a window that plays no hide, at once. The derived
// class says what the back key does.
class StackedGroup : public Nimbel::UI::IUIGroup {
public:
    enum class Leave {
        // Close plays the bound animation's hide, and the group pops itself when it has finished.
        AfterHide,
        // Close pops the group at once, without a hide animation.
        AtOnce,
    };

    explicit StackedGroup(Leave leave = Leave::AfterHide) : _leave(leave) {}

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    // Once the animation's hide has finished the group pops the top of its stack, which is itself.
    void BindViewAnimation(Nimbel::UI::ViewAnimation& animation);

    // The pop action of a group that UIStack::Open pushed: runs while its stack pops it, before the group
    // is destroyed. Nothing by default; a dialog delivers its answer.
    virtual void OnPopFromStack() {}

protected:
    // Leaves the stack as the group's Leave says.
    void Close();
    // Leaves the stack; nothing when the stack is already gone.
    void PopFromStack();
    // The bound animation; null before BindViewAnimation.
    Nimbel::UI::ViewAnimation* BoundAnimation() const { return _animation.Get(); }
    // Runs after the bound hide has finished, and pops.
    virtual void OnHidden() { PopFromStack(); }

private:
    Leave _leave;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
    engine::Ref<Nimbel::UI::ViewAnimation> _animation;
};

// A stacked group that answers with a T, delivered to OnDialogClosed when the stack pops it (pushed with
// UIStack::Open with a closing callback, or UIStack::PushDialogPrefab and its kin). A button or the back
// key answers with Answer: the answer that starts the hide is the one delivered, and one given while the
// dialog still comes in is kept but starts nothing, so a later one may replace it.
template <class T>
class StackedDialog : public StackedGroup, public IUIDialog<T> {
public:
    using ClosedCallback = typename IUIDialog<T>::ClosedCallback;

    T Result() const override { return _result; }
    void SetResult(T result) override { _result = std::move(result); }
    const ClosedCallback& OnDialogClosed() const override { return _onDialogClosed; }
    void SetOnDialogClosed(ClosedCallback callback) override { _onDialogClosed = std::move(callback); }

    // The answer goes to the callbacks, read now, so that those chained after the push are delivered.
    void OnPopFromStack() override {
        if (_onDialogClosed) _onDialogClosed(Result());
    }

protected:
    void Answer(T result) {
        if (_closing) return;
        SetResult(std::move(result));
        Nimbel::UI::ViewAnimation* animation = BoundAnimation();
        if (!animation || animation->IsRunningAnimation()) return;
        _closing = true;
        animation->Hide();
    }
    // From the answer that starts the hide to the end of that hide.
    bool IsClosing() const { return _closing; }

    void OnHidden() override {
        _closing = false;
        StackedGroup::OnHidden();
    }

private:
    T _result{};
    ClosedCallback _onDialogClosed;
    bool _closing = false;
};
