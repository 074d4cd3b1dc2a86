#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "net/messages/GachaMessages.h"

// What a draw brought: first the prizes, one in the single place or each in its own place in the reply's
// order, then on the next button the materials that came with them. OK and the back key close it.
class GachaResultDialog final : public ScreenComponent, public StackedGroup {
public:
    // The templates of the two cells, made under their places.
    static constexpr const char* ItemCellTemplate = "GachaResultItemCell";
    static constexpr const char* MaterialCellTemplate = "GachaResultMaterialCell";
    // The places of a draw of more than one prize or material: enough for a six-draw.
    static constexpr std::size_t MultiplePlaces = 6;

    struct Parts {
        engine::Ref<engine::GameObject> gachaItem;
        engine::Ref<engine::GameObject> onceItemRoot;
        std::vector<engine::Ref<engine::GameObject>> multipleItemRoots;
        engine::Ref<engine::GameObject> material;
        engine::Ref<engine::GameObject> onceMaterialRoot;
        std::vector<engine::Ref<engine::GameObject>> multipleMaterialRoots;
        engine::Ref<engine::Button> okButton;
        engine::Ref<engine::Button> nextButton;
    };

    explicit GachaResultDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const Tarka::Response::GachaDraw& reply);
    void ShowMaterials();
    void Show();
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
