#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Offered once a friend's trunk has no free openings left: the ruby button answers Ok, the second opening
// button Ok2 and the close button Cancel. The back key does not close it.
class ExtraTrunkDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> openByRuby;
        engine::Ref<engine::Button> openByAd;
        engine::Ref<engine::Text> remainingTextCount;
    };

    ExtraTrunkDialog() = default;
    explicit ExtraTrunkDialog(Parts parts) : _parts(std::move(parts)) {}

    // remainingCount: the openings friends' trunks have left today, shown as a number.
    void Show(std::int32_t remainingCount);
    void Hide();
    void OnBackKey() override {}

    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
