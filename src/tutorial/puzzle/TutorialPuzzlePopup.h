#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The tutorial stage's message over the puzzle: a text and one button. It is on screen as soon as it is
// pushed (no show animation); the button and the back key play its hide, after which it leaves the stack
// and answers Ok, whatever closed it.
class TutorialPuzzlePopup final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    static constexpr const char* NextKey = "ui_next";
    static constexpr const char* OkKey = "ui_ok";

    struct Parts {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Button> next;
        engine::Ref<engine::Text> buttonText;
    };

    TutorialPuzzlePopup() { SetResult(UIDialogResult::Ok); }
    explicit TutorialPuzzlePopup(Parts parts) : _parts(std::move(parts)) { SetResult(UIDialogResult::Ok); }

    // The message of textKey; the button reads "next" when isNext, else "OK".
    void Show(const std::string& textKey, bool isNext);
    void OnBackKey() override { Close(); }

    const Parts& GetParts() const { return _parts; }

    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void Awake() override;

private:
    // The answer stays Ok: closing is the only thing the player can do.
    void Close() { Answer(UIDialogResult::Ok); }

    Parts _parts;
};
