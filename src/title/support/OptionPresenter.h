#pragma once

#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"

// The options window's only button.
class OptionView final : public engine::Component {
public:
    explicit OptionView(engine::Ref<engine::Button> closeButton) : _closeButton(std::move(closeButton)) {}
    engine::Observable<engine::Unit> OnClickClose() const { return _closeButton->OnClick(); }

private:
    engine::Ref<engine::Button> _closeButton;
};

class OptionModel {
public:
    void Init() {}
};

// A close-only window that a scene may hold; it closes by its hide animation and then pops itself.
class OptionPresenter final : public engine::Component, public Nimbel::UI::IUIGroup {
public:
    void Show();
    void Hide();
    void OnBackKey() override { Hide(); }

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

protected:
    void Awake() override;
    void Start() override;

private:
    OptionModel _model;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
};
