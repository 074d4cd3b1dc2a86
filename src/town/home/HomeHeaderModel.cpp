/*
 * Signals once that the header's model is ready and opens the shop at its heart or ruby tab.
 */
#include "town/home/HomeHeaderModel.h"

#include "masterdata/ShopMaster.h"
#include "shop/shop/ShopPresenter.h"

void HomeHeaderModel::Init() {
    _onInit.OnNext();
    _onInit.OnCompleted();
}

void HomeHeaderModel::OpenHeartShop() {
    ShopPresenter::OpenShop(ShopType::Heart);
}

void HomeHeaderModel::OpenRubyShop() {
    ShopPresenter::OpenShop(ShopType::Ruby);
}
