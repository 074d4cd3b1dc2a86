#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/CompletionSource.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

// Asks whether to open the treasure box a game dropped (behind a rewarded video): Ok opens it, Cancel
// and the back key leave it. The first answer of a show stands; one given while the dialog still comes in
// is kept and ends the wait as soon as it has come in.
class TreasureBoxDialog final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Button> okButton;
        engine::Ref<engine::Button> cancelButton;
        // Drawn on the "UI" sorting layer.
        engine::Ref<engine::Canvas> frontCanvas;
    };

    static constexpr const char* SortingLayer = "UI";

    TreasureBoxDialog() = default;
    explicit TreasureBoxDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Pushes the register's dialog on the global stack, awaits the answer and pops it. Destroyed first
    // (a cleared stack), the cancellation reaches the caller.
    static engine::Task<UIDialogResult> ShowAsync();

    engine::Task<UIDialogResult> AsyncShow(engine::CancellationToken token);
    // The answer of the current show.
    engine::Task<UIDialogResult> Result() const { return _taskCompletion.AsTask(); }

    void OnBackKey() override { _taskCompletion.TrySetResult(UIDialogResult::Cancel); }

    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override { _taskCompletion.TrySetCanceled(); }

private:
    Parts _parts;
    engine::CompletionSource<UIDialogResult> _taskCompletion;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
