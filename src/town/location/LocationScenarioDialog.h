#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A location's one-time story: its picture from the "scenario" bundle and its text. Its close button and
// the back key close it, and it answers the default result. The picture's bundle is held only while the
// dialog shows.
class LocationScenarioDialog final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    static constexpr const char* Bundle = "scenario";

    struct Parts {
        engine::Ref<engine::Image> scenarioImage;
        engine::Ref<engine::Text> scenarioText;
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Text> closeText;
    };

    explicit LocationScenarioDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Pushes the dialog on the global stack, shows the story, awaits its closing and pops it.
    static engine::Task<UIDialogResult> ShowAsync(std::string assetName, std::string text,
                                                  std::string closeText);
    // An empty closeText keeps the template's caption. The picture is looked up by name in the bundle.
    void Show(const std::string& assetName, const std::string& text, const std::string& closeText);
    // Gives the picture's bundle back, then closes.
    void Hide();
    void OnBackKey() override { Hide(); }

    const Nimbel::AssetBundleSpriteLoader& Loader() const { return *_loader; }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    std::unique_ptr<Nimbel::AssetBundleSpriteLoader> _loader =
        std::make_unique<Nimbel::AssetBundleSpriteLoader>();
};
