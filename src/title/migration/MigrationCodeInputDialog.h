#pragma once

#include <cstdint>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The new device's dialog: the player types a user id and the code issued on the old device, and a
// strict migration replaces the local user save with the account's backup and credentials. The typed
// code is never logged or stored.
class MigrationCodeInputDialog final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::InputField> codeInput;
        engine::Ref<engine::InputField> userIdInput;
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> migration;
    };

    MigrationCodeInputDialog() = default;
    explicit MigrationCodeInputDialog(Parts parts) : _parts(std::move(parts)) {}

    void Show();
    // The migrate button: a user id that does not parse sends nothing.
    void StartMigration();
    // The migration flow; `dialog`, while it lasts, keeps its migrate button off during the request.
    static engine::Task<void> RequestMigration(int32_t userId, std::string code,
                                               engine::Ref<MigrationCodeInputDialog> dialog = {});
    // The input dialog stays open on the back key.
    void OnBackKey() override {}

    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateInteractable();
    // The refusal with the server's code (0 without an error record); the input dialog stays for another try.
    static void ShowFailure(int32_t errorCode);

    Parts _parts;
    // A migration request is running.
    bool _requesting = false;
};
