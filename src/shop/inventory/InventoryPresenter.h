#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "shop/inventory/InventoryModel.h"
#include "shop/inventory/InventoryView.h"

// The inventory window on the global stack, opened on the Booster tab; its close button, the back key and
// a tap beside it close it.
//
//     GlobalCanvas::UIStack().Open<InventoryPresenter>(GlobalCanvas::Prefabs().Inventory);
class InventoryPresenter : public Presenter<InventoryModel, InventoryView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
