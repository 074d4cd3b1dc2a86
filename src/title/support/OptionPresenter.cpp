#include "title/support/OptionPresenter.h"

#include "app/toolkit/CallbackChain.h"
#include "engine/core/GameObject.h"

void OptionPresenter::Awake() {
    _viewAnimation = GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>();
    if (!_viewAnimation) _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
}

void OptionPresenter::Start() {
    if (OptionView* view = GetGameObject().GetComponent<OptionView>()) {
        view->OnClickClose()
            .Subscribe([this](const engine::Unit&) { Hide(); })
            .AddTo(DestroyCancellationToken());
    }
    _model.Init();
}

void OptionPresenter::Show() {
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] {
        if (auto* stack = _belongingStack.Get()) stack->Pop();
    });
    _viewAnimation->Show();
}

void OptionPresenter::Hide() {
    _viewAnimation->Hide();
}
