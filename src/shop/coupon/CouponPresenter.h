#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "shop/coupon/CouponModel.h"
#include "shop/coupon/CouponView.h"

// The present box on the global stack. It loads the presents a frame after it starts; its close button,
// the back key and a tap beside it close it.
//
//     GlobalCanvas::UIStack().Open<CouponPresenter>(GlobalCanvas::Prefabs().CouponWindow);
class CouponPresenter : public Presenter<CouponModel, CouponView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
