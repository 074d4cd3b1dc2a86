#pragma once

#include <string>

#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"

// The old device's dialog: backs up the user save, asks the server for a one-time code and, once it has
// closed, shows that code with the player's user id. The code is never logged or stored.
class MigrationDialog final : public engine::Component, public Nimbel::UI::IUIGroup {
public:
    struct Parts {
        engine::Ref<engine::Button> issueCode;
        engine::Ref<engine::Button> guide;
        engine::Ref<engine::Button> close;
    };

    MigrationDialog() = default;
    explicit MigrationDialog(Parts parts) : _parts(std::move(parts)) {}

    void Show();
    // The issue flow: the backup first, and the code request only after it succeeded.
    engine::Task<void> RequestIssueCode();
    void OnBackKey() override;

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    const Parts& GetParts() const { return _parts; }

protected:
    void Awake() override;

private:
    void OnHidden();

    Parts _parts;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
    std::string _requestedCode;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
};
