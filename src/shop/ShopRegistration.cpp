/*
 * Hands the engine's template registry to the shop's windows, dialogs and cells, each of which
 * registers its own template there. For the coupon cells and the history window that means a name
 * and a function that builds the object tree, so registering them builds nothing yet.
 */
#include "shop/ShopRegistration.h"

#include "engine/core/Engine.h"
#include "shop/coupon/CouponCell.h"
#include "shop/coupon/CouponHistoryCell.h"
#include "shop/coupon/CouponHistoryWindow.h"
#include "shop/coupon/CouponPresenter.h"
#include "shop/inventory/InventoryBoosterCell.h"
#include "shop/inventory/InventoryCell.h"
#include "shop/inventory/InventoryDetail.h"
#include "shop/inventory/InventoryPresenter.h"
#include "shop/reward/ItemIconList.h"
#include "shop/reward/RewardDialog.h"
#include "shop/ruby/RubyDetailDialog.h"

void ShopRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    DropItemListIcon::RegisterTemplate(templates);
    RewardDialog::RegisterTemplate(templates);
    CouponPresenter::RegisterTemplate(templates);
    CouponCell::RegisterTemplate(templates);
    // The window and its row are separate templates: the window's list asks for the row by name,
    // so it needs both.
    CouponHistoryWindow::RegisterTemplate(templates);
    CouponHistoryCell::RegisterTemplate(templates);
    InventoryPresenter::RegisterTemplate(templates);
    InventoryBoosterCell::RegisterTemplate(templates);
    InventoryCell::RegisterTemplate(templates);
    InventoryDetail::RegisterTemplate(templates);
    RubyDetailDialog::RegisterTemplate(templates);
}
