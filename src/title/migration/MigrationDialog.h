#pragma once

#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"

// The old device's dialog: backs up the user save, asks the server for a one-time code and, once it has
// closed, shows that code with the player's user id. The code is never logged or stored.
class MigrationDialog final : public ScreenComponent, public StackedGroup {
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
    void OnBackKey() override { Close(); }

    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    // Pops the dialog, then shows the code when one arrived.
    void OnHidden() override;

private:
    Parts _parts;
    std::string _requestedCode;
};
