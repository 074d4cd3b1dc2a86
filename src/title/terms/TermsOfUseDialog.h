#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"

// The terms of use that the player agrees to before the first account is made: the terms page opens
// from the dialog, and Agree becomes possible only once it has been opened. Answers Ok after Agree and
// Cancel after Disagree or the back key, once the dialog has closed.
class TermsOfUseDialog : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    // What the template wires in.
    struct Parts {
        engine::Ref<engine::Button> agree;
        engine::Ref<engine::Button> disAgree;
        engine::Ref<engine::Button> termsOfUse;
    };

    static constexpr const char* TermsTitleKey = "ui_title_tos_button";

    TermsOfUseDialog() = default;
    explicit TermsOfUseDialog(Parts parts) : _parts(std::move(parts)) {}

    // Plays the show animation; the dialog pops itself once its hide is over.
    void Show();
    // As Disagree.
    void OnBackKey() override;

    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenTermsOfUse();

    Parts _parts;
};
