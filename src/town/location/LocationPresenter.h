#pragma once

#include <cstdint>
#include <memory>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "town/location/ITutorialLocationModel.h"
#include "town/location/LocationModel.h"
#include "town/location/LocationView.h"

// The location window on the global stack, where a spot's stage is started. Its close button, the back key
// and a tap beside it close it, and it leaves its stack once its hide has played. In a tutorial step it
// runs the tutorial's model instead, which the player can only leave by entering the guided spot.
//
//     GlobalCanvas::UIStack().Open<LocationPresenter>(GlobalCanvas::Prefabs().LocationWindow,
//                                                     [id](LocationPresenter& window) { window.Show(id); });
class LocationPresenter : public Presenter<LocationModel, LocationView>, public StackedGroup {
public:
    void Show(std::int32_t locationId);
    // Opens pointing at the spot's cell.
    void ShowWithMarkSpot(std::int32_t locationId, std::int32_t spotId);
    void ShowTutorial(std::int32_t locationId, std::int32_t targetSpot, std::int32_t ruleNumber,
                      bool isNewSpot);
    // Ends the pointing, then plays the hide.
    void Hide();
    void OnBackKey() override;

    bool IsTutorial() const { return _tutorial; }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;

private:
    void SubscribeTutorial(ITutorialLocationModel& model);

    bool _tutorial = false;
};
