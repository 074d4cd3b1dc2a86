#pragma once

#include <functional>
#include <utility>

#include "app/toolkit/CallbackChain.h"

// A stacked group that yields an answer of type T, delivered to OnDialogClosed when the stack pops it.
template <class T>
class IUIDialog {
public:
    using ClosedCallback = std::function<void(T)>;

    virtual ~IUIDialog() = default;
    virtual T Result() const = 0;
    virtual void SetResult(T result) = 0;
    virtual const ClosedCallback& OnDialogClosed() const = 0;
    virtual void SetOnDialogClosed(ClosedCallback callback) = 0;

    // Adds a callback after those already set; a null one changes nothing.
    void ChainOnDialogClosed(ClosedCallback callback) {
        ClosedCallback slot = OnDialogClosed();
        Nimbel::ChainCallback(slot, std::move(callback));
        SetOnDialogClosed(std::move(slot));
    }
};
