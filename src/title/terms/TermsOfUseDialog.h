#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TemplateRegistry;
}

// The terms of use that the player agrees to before the first account is made: the terms page opens
// from the dialog, and Agree becomes possible only once it has been opened. Answers Ok after Agree and
// Cancel after Disagree or the back key, once the dialog has closed.
class TermsOfUseDialog : public engine::Component, public StackedDialog<UIDialogResult> {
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

    // Pops the dialog from its stack once its hide animation is over, then plays the show animation.
    void Show();
    // As Disagree.
    void OnBackKey() override;

    const Parts& GetParts() const { return _parts; }

    // Registers the dialog's template under the name of its slot in the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void Awake() override;
    void Start() override;

private:
    void Answer(UIDialogResult result);
    void OpenTermsOfUse();

    Parts _parts;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
