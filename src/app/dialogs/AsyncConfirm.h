#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A two-button confirmation without a title whose answer is awaited: OK answers Ok, the cancel button
// and the back key Cancel.
class AsyncConfirm : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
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

    // Pushes the register's confirmation onto the global stack with the three texts as they stand,
    // awaits the answer and pops it again.
    static engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok, std::string cancel);

    void SetTexts(const std::string& body, const std::string& ok, const std::string& cancel);
    void OnBackKey() override { Answer(UIDialogResult::Cancel); }

    const Parts& GetParts() const { return _parts; }
    Nimbel::UI::ViewAnimation& GetViewAnimation() const { return *BoundAnimation(); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
