#pragma once

#include <cstdint>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "town/skin/LocationSkinModel.h"
#include "town/skin/LocationSkinView.h"

// The skin picker of one location on the global stack. Its close button and the back key close it, and
// it leaves its stack once its hide has played. What a change does is its opener's to decide.
//
//     GlobalCanvas::UIStack().Open<LocationSkinPresenter>(GlobalCanvas::Prefabs().LocationSkinWindow,
//         [&](LocationSkinPresenter& window) { window.Show(locationId, skinId); });
class LocationSkinPresenter : public Presenter<LocationSkinModel, LocationSkinView>, public StackedGroup {
public:
    void Show(std::int32_t locationId, std::int32_t skinId);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }
    engine::Observable<LocationSkinCellData> OnChangeSkin() const { return Model()->OnChangeSkin(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
