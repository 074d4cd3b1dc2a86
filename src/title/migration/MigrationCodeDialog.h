#pragma once

#include <cstdint>
#include <string>

#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Shows the player's user id and the code just issued; OK and the back key answer Ok.
class MigrationCodeDialog final : public engine::Component, public StackedDialog<UIDialogResult> {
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

protected:
    void Awake() override;

private:
    void Confirm();

    Parts _parts;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
