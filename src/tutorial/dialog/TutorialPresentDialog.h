#pragma once

#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/PuzzleServices.h"

// The tutorial's word about the present a game won: a text and one button. The button answers Ok and the
// back key Cancel; the first answer of a show stands. The result screen opens it through
// PuzzleServices::TutorialPresent.
class TutorialPresentDialog final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> body;
        engine::Ref<engine::Text> ok;
        engine::Ref<engine::Button> okButton;
    };

    TutorialPresentDialog() = default;
    explicit TutorialPresentDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Pushes the dialog on the global stack with the two display texts, awaits the answer and pops it.
    static engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok);

    void OnBackKey() override { Answer(UIDialogResult::Cancel); }

    // What the result screen opens through its slot.
    class Opener final : public puzzle::ITutorialPresent {
    public:
        engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok) override {
            return TutorialPresentDialog::ShowAsync(std::move(body), std::move(ok));
        }
    };

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
