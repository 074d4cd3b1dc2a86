#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/text/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"

// How many of the player's rubies are paid and how many free, as the server counted them when it was
// opened. Its close button, the back key and a tap beside it close it.
class RubyDetailDialog final : public ScreenComponent, public StackedGroup {
public:
    // The placeholder of the count in both labels' texts.
    static constexpr const char* CountPlaceholder = "count";

    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<LocalizeText> paid;
        engine::Ref<LocalizeText> free;
    };

    explicit RubyDetailDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void Show(std::int32_t paid, std::int32_t free);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
