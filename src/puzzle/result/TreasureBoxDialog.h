#pragma once

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

// Asks whether to open the treasure box a game dropped (behind a rewarded video): Ok opens it, Cancel
// and the back key leave it.
class TreasureBoxDialog final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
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

    // Pushes the register's dialog on the global stack, awaits the answer and pops it.
    static engine::Task<UIDialogResult> ShowAsync();

    void OnBackKey() override { Answer(UIDialogResult::Cancel); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
