/*
 * Declares a notice built from a Parts set the template wires in: text goes in through Show, and
 * the result reaches the caller through the ClosedCallback inherited from StackedDialog.
 */
#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A one-button notice that always answers Ok once it has closed.
class CommonMessage : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Button> ok;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> okText;
        engine::Ref<engine::Text> bodyText;
    };

    CommonMessage() = default;
    explicit CommonMessage(Parts parts) : _parts(std::move(parts)) {}

    // The callback takes a UIDialogResult even though a single button leaves only one possible
    // answer.
    void Show(const std::string& title, const std::string& body, const std::string& okText,
              ClosedCallback callback);
    void Show();

    void OnBackKey() override;

    const Parts& GetParts() const { return _parts; }
    // Dereferences the bound animation without a check, so it may be called only once an animation
    // has been bound.
    Nimbel::UI::ViewAnimation& GetViewAnimation() const { return *BoundAnimation(); }

    // The two message templates of the global canvas and the register's legal notice.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
