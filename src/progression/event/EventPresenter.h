#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/event/EventModel.h"
#include "progression/event/EventView.h"

// The event window on the global stack, opened on the daily spot's tab. Its close button and the back
// key close it, and it leaves its stack once its hide has played; starting the stage leaves the scene.
//
//     GlobalCanvas::UIStack().Open<EventPresenter>(GlobalCanvas::Prefabs().EventWindow);
class EventPresenter : public Presenter<EventModel, EventView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The window's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
