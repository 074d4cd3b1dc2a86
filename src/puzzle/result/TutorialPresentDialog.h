#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The tutorial's word about the present a game won: a text and one button, answered by the button or
// the back key. The tutorial's screens will bring their own; this is what the result screen opens.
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

    // Pushes the dialog on the global stack with the two texts, awaits the answer and pops it.
    static engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok);

    void OnBackKey() override { Answer(UIDialogResult::Ok); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
