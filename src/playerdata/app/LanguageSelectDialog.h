#pragma once

#include <memory>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/text/Language.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TemplateRegistry;
}

// The dialog in which the player switches between Japanese and English. The current language's button is
// disabled and marked; the other asks for confirmation, and OK saves the profile's language, reloads the
// texts, has the master data fetched again and returns to the title. It pops itself after its hide.
class LanguageSelectDialog : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> jp;
        engine::Ref<engine::Button> en;
        engine::Ref<engine::GameObject> jpOn;
        engine::Ref<engine::GameObject> enOn;
    };

    LanguageSelectDialog() = default;
    explicit LanguageSelectDialog(Parts parts) : _parts(std::move(parts)) {}

    // Prepares the buttons for the current language code and plays the show animation.
    void Show(const std::string& languageSuffix);
    // Asks for confirmation of the change and applies it on OK; any other answer changes nothing.
    void ChangeLanguage(Tarka::DataType::Language::Type type);
    void OnBackKey() override { Close(); }

    const Parts& GetParts() const { return _parts; }
    Nimbel::UI::ViewAnimation& GetViewAnimation() const { return *BoundAnimation(); }

    // The dialog's template under the register's slot name.
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void Awake() override;

private:
    static void ApplyLanguage(const std::string& suffix);

    Parts _parts;
    bool _shown = false;
};
