#include "shop/ShopRegistration.h"

#include "engine/core/Engine.h"
#include "shop/reward/ItemIconList.h"
#include "shop/reward/RewardDialog.h"
#include "shop/gacha/GachaPresenter.h"
#include "shop/shop/ShopPresenter.h"

void ShopRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    DropItemListIcon::RegisterTemplate(templates);
    RewardDialog::RegisterTemplate(templates);
    ShopPresenter::RegisterTemplate(templates);
    GachaPresenter::RegisterTemplate(templates);
}
