#pragma once

#include "app/screen/Presenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "town/home/HomeHeaderModel.h"
#include "town/home/HomeHeaderView.h"

// The home header on the home screen and inside the windows opened over it: it follows the ruby total,
// the player's experience and profile, and refreshes the hearts every 30 frames. Its subscriptions end
// with its object, so a copy inside a window goes with the window.
class HomeHeaderPresenter final : public Presenter<HomeHeaderModel, HomeHeaderView> {
public:
    static constexpr int HeartFrames = 30;

    void UpdateHeart();
    // Hides the player's strip; the hearts and rubies stay. Also before the header's object has woken.
    void HideProfile() {
        if (auto* view = GetGameObject().GetComponent<HomeHeaderView>()) view->HideProfileHeader();
    }

    // A header at the top of the parent, from the header's template of the window register; null when the
    // register holds no such template.
    static HomeHeaderPresenter* Attach(engine::GameObject& parent);

    // The header's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
    void Update() override;

private:
    int _frames = 0;
};
