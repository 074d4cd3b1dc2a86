#include "title/support/SupportMenuPresenter.h"

#include "app/stack/TouchBlocker.h"
#include "app/toolkit/CallbackChain.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"

void SupportMenuPresenter::Awake() {
    _view = GetGameObject().GetComponent<SupportMenuView>();
    _viewAnimation = GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>();
    if (!_viewAnimation) _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
}

void SupportMenuPresenter::Start() {
    SubscribeEvent();
    _model.Init();
}

void SupportMenuPresenter::SubscribeEvent() {
    if (SupportMenuView* view = _view.Get()) {
        view->OnClickClose()
            .Subscribe([this](const engine::Unit&) { Hide(); })
            .AddTo(DestroyCancellationToken());
        view->OnClickMenu()
            .Subscribe([this](SupportMenuView::SupportMenuType type) { _model.ClickMenu(type); })
            .AddTo(DestroyCancellationToken());
    }
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject())) {
        blocker->OnClick()
            .Subscribe([this](const engine::Unit&) { Hide(); })
            .AddTo(DestroyCancellationToken());
    }
}

void SupportMenuPresenter::Show() {
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] {
        if (auto* stack = _belongingStack.Get()) stack->Pop();
    });
    _viewAnimation->Show();
}

void SupportMenuPresenter::Hide() {
    _viewAnimation->Hide();
}
