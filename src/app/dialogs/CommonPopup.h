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

// A two-button dialog that answers Ok or Cancel once it has closed; the answer that closes it stands.
class CommonPopup : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    // What the template wires in.
    struct Parts {
        engine::Ref<engine::Button> ok;
        engine::Ref<engine::Button> cancel;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> okText;
        engine::Ref<engine::Text> cancelText;
        engine::Ref<engine::Text> bodyText;
    };

    CommonPopup() = default;
    explicit CommonPopup(Parts parts) : _parts(std::move(parts)) {}

    void Show(const std::string& title, const std::string& body, const std::string& okText,
              const std::string& cancelText, ClosedCallback callback);
    // Keeps the template's own texts.
    void Show();

    void OnBackKey() override;

    const Parts& GetParts() const { return _parts; }
    Nimbel::UI::ViewAnimation& GetViewAnimation() const { return *BoundAnimation(); }

    // The four popup templates of the global canvas and the register's store review request.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
