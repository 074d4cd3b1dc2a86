#include "assets/AssetDownloadPresenter.h"

#include <stdexcept>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/CallbackChain.h"

std::unique_ptr<engine::GameObject> AssetDownloadPresenter::BuildTemplate() {
    auto root = AssetDownloadView::Build(Template);
    root->AddComponent<AssetDownloadPresenter>();
    return root;
}

AssetDownloadPresenter& AssetDownloadPresenter::Open(std::vector<AssetBundleManifestInfo> downloadList,
                                                     bool checkDependency, std::function<void()> onComplete,
                                                     std::function<void()> onClosed) {
    auto& window = Nimbel::UI::GlobalCanvas::UIStack().PushPrefab<AssetDownloadPresenter>(
        Nimbel::UI::GlobalCanvas::Prefabs().AssetDownload);
    window._onClosed = std::move(onClosed);
    window.OnComplete()
        .Subscribe([onComplete = std::move(onComplete),
                    self = engine::Ref<AssetDownloadPresenter>(window)](engine::Unit) {
            if (AssetDownloadPresenter* completed = self.Get()) completed->_onClosed = nullptr;
            if (onComplete) onComplete();
        })
        .AddTo(window.DestroyCancellationToken());
    window.Show(std::move(downloadList), checkDependency);
    return window;
}

void AssetDownloadPresenter::Awake() {
    _model = std::make_unique<AssetDownloadModel>();
    _view = GetGameObject().GetComponent<AssetDownloadView>();
    if (!_view) throw std::logic_error("the asset download window carries no view");
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
}

void AssetDownloadPresenter::Start() {
    SubscribeEvent();
    _model->Init();
}

void AssetDownloadPresenter::OnDestroy() {
    // The model goes first, so that its download has stopped when the opener hears of the close.
    _model.reset();
    if (std::function<void()> closed = std::move(_onClosed)) closed();
}

void AssetDownloadPresenter::Show(std::vector<AssetBundleManifestInfo> downloadList, bool checkDependency) {
    _model->DownloadingManifests() = std::move(downloadList);
    _model->SetCheckAssetDependency(checkDependency);
    engine::Ref<AssetDownloadPresenter> self(*this);
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [self] {
        AssetDownloadPresenter* window = self.Get();
        if (!window) return;
        Nimbel::UI::UIStack* stack = window->BelongingStack();
        // Only the top of a stack can be popped; a window already taken off stays off.
        if (stack && stack->Top() == window) stack->Pop();
    });
    _viewAnimation->Show();
}

void AssetDownloadPresenter::Hide() {
    _viewAnimation->Hide();
}

void AssetDownloadPresenter::SubscribeEvent() {
    AssetDownloadView* view = _view.Get();
    AssetDownloadModel* model = _model.get();
    const engine::CancellationToken token = DestroyCancellationToken();
    model->OnUpdateProgress()
        .Subscribe([view](const AssetDownloadProgress& progress) { view->UpdateProgress(progress); })
        .AddTo(token);
    model->OnInit().Subscribe([view](engine::Unit) { view->Init(); }).AddTo(token);
    model->OnChangeTips().Subscribe([view](const std::string& tip) { view->SetTips(tip); }).AddTo(token);
    view->OnNextTips().Subscribe([model](bool next) { model->ChangeTips(next); }).AddTo(token);
}
