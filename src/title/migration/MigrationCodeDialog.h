#pragma once

#include <cstdint>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Shows the player's user id and the code just issued; OK and the back key answer Ok.
class MigrationCodeDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> userId;
        engine::Ref<engine::Text> code;
        engine::Ref<engine::Button> ok;
    };

    MigrationCodeDialog() = default;
    explicit MigrationCodeDialog(Parts parts) : _parts(std::move(parts)) {}

    void Show(int32_t userId, const std::string& code);
    void OnBackKey() override { Confirm(); }

    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void Confirm();

    Parts _parts;
};
