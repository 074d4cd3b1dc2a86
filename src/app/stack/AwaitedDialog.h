#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/CancellationToken.h"
#include "engine/task/CompletionSource.h"
#include "engine/task/Task.h"

// A stacked dialog whose answer is awaited instead of delivered to a callback, for a component to derive
// from beside its component base (as with StackedDialog<T>), binding its view animation when it wakes.
// ShowAsync pushes it on the global stack, shows it, awaits its answer, hides it and pops it. A button or
// the back key answers with Answer: the first answer of a show stands, and one given while the dialog
// still comes in ends the wait as soon as it has come in. When the dialog is destroyed first (a cleared
// stack), every wait ends as cancelled and the stack is left alone.
//
//     static engine::Task<UIDialogResult> ShowAsync(std::string body) {
//         return AwaitedDialog::ShowAsync<NoticeDialog>(
//             GlobalCanvas::Prefabs().NoticeDialog, [body](NoticeDialog& dialog) { dialog.SetBody(body); });
//     }
template <class T>
class AwaitedDialog : public StackedGroup {
public:
    // Pushes the template on the global stack, lets setUp fill the new dialog (before its first frame),
    // shows it, awaits the answer, hides the dialog and pops it.
    template <class TDialog>
    static engine::Task<T> ShowAsync(std::string templateName,
                                     std::function<void(TDialog&)> setUp = nullptr) {
        static_assert(std::is_base_of_v<AwaitedDialog<T>, TDialog>, "ShowAsync opens an AwaitedDialog<T>");
        auto prepare = [&setUp](TDialog& dialog) {
            if (setUp) setUp(dialog);
        };
        TDialog& dialog = Nimbel::UI::GlobalCanvas::UIStack().Open<TDialog>(templateName, prepare);
        engine::CancellationToken token = dialog.DestroyCancellationToken();
        T result = co_await dialog.AsyncShow(token);
        Nimbel::UI::GlobalCanvas::UIStack().Pop();
        co_return result;
    }

    // The show animation, the answer, the hide animation; the token (the dialog's destruction, from
    // ShowAsync) ends each step as cancelled, and so the answer of Result too.
    engine::Task<T> AsyncShow(engine::CancellationToken token) {
        Nimbel::UI::ViewAnimation* animation = BoundAnimation();
        if (!animation)
            throw std::logic_error("an awaited dialog is shown before its view animation is bound");
        _answer = engine::CompletionSource<T>();
        engine::CompletionSource<T> answer = _answer;
        engine::CancellationRegistration ended =
            token.Register([answer]() mutable { answer.TrySetCanceled(); });
        co_await animation->WaitShow(token);
        T result = co_await answer.WithCancellation(token);
        co_await animation->WaitHide(token);
        co_return result;
    }
    // The answer of the current show.
    engine::Task<T> Result() const { return _answer.AsTask(); }

protected:
    void Answer(T result) { _answer.TrySetResult(std::move(result)); }
    // ShowAsync pops the dialog once the hide has finished.
    void OnHidden() override {}

private:
    engine::CompletionSource<T> _answer;
};
