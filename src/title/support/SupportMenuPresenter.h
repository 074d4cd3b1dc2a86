#pragma once

#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "title/support/SupportMenuModel.h"
#include "title/support/SupportMenuView.h"

// The title's support menu on the global stack: joins its view to its model, closes by its hide animation
// and pops itself when that has finished.
class SupportMenuPresenter final : public engine::Component, public Nimbel::UI::IUIGroup {
public:
    void Show();
    void Hide();
    void OnBackKey() override { Hide(); }

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    SupportMenuModel& Model() { return _model; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SubscribeEvent();

    SupportMenuModel _model;
    engine::Ref<SupportMenuView> _view;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
};
