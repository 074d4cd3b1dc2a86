#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The name input: it answers the typed name on its change button and the name it was shown with on its
// close button and the back key, once its hide has played.
class NameChangeDialog final : public ScreenComponent, public StackedDialog<std::string> {
public:
    // Characters (code points), not bytes: a Japanese name is as long as a Latin one.
    static constexpr std::int32_t NameLimit = 12;

    struct Parts {
        engine::Ref<engine::InputField> textInput;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::Button> changeButton;
    };

    NameChangeDialog() = default;
    explicit NameChangeDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Before the first frame: the name to edit.
    void Show(const std::string& currentName);
    void Hide(const std::string& newName) { Answer(newName); }
    void OnBackKey() override { Hide(_currentName); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    std::string _currentName;
};
