#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/CompletionSource.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A two-button confirmation without a title whose answer is awaited. The first answer of a show wins.
// Destroyed while it is shown, awaited or hidden, its wait ends as cancelled. Its awaiter pops it, so it
// does not bind its view animation to its stack.
class AsyncConfirm : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Text> body;
        engine::Ref<engine::Text> ok;
        engine::Ref<engine::Text> cancel;
        engine::Ref<engine::Button> okButton;
        engine::Ref<engine::Button> cancelButton;
    };

    AsyncConfirm() = default;
    explicit AsyncConfirm(Parts parts) : _parts(std::move(parts)) {}

    // Pushes the register's confirmation onto the global stack, awaits the answer and pops it again.
    // When the dialog is destroyed first (a cleared stack), the cancellation reaches the caller and the
    // stack is left alone.
    static engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok, std::string cancel);

    engine::Task<UIDialogResult> AsyncShow(std::string body, std::string ok, std::string cancel,
                                           engine::CancellationToken token);
    // The answer of the current show.
    engine::Task<UIDialogResult> Result() const { return _taskCompletion.AsTask(); }

    void OnBackKey() override { _taskCompletion.TrySetResult(UIDialogResult::Cancel); }

    const Parts& GetParts() const { return _parts; }
    Nimbel::UI::ViewAnimation& GetViewAnimation() const { return *_viewAnimation; }

protected:
    void Awake() override;
    void OnDestroy() override { _taskCompletion.TrySetCanceled(); }

private:
    Parts _parts;
    engine::CompletionSource<UIDialogResult> _taskCompletion;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
