#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/widgets/IconImage.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/ItemData.h"

// One owned item in detail: its icon, name, description and count, over the inventory for one viewing.
// Its close button, the back key and a tap beside it close it.
class InventoryDetail final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<IconImage> iconImage;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> count;
    };

    explicit InventoryDetail(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void Show(const ItemData& item);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
