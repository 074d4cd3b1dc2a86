#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "app/stack/ViewAnimation.h"
#include "assets/AssetDownloadModel.h"
#include "assets/AssetDownloadView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"

// The download window, stacked over the scene that waits for its bundles: joins the model's flow to the
// view. The model is made when the window wakes and started before its first frame, after Show.
// Closing the window (Hide, the back key) stops its download; the player stays where they were, and the
// opener hears of it.
class AssetDownloadPresenter final : public engine::Component, public Nimbel::UI::IUIGroup {
public:
    // The window template's name in the template registry, the default of the canvas register's slot.
    static constexpr const char* Template = "AssetDownload";
    static std::unique_ptr<engine::GameObject> BuildTemplate();

    // What a scene change does: pushes the register's window onto the global stack over what is shown,
    // has `onComplete` called once every listed bundle has arrived, and shows the window with the list.
    // `onClosed` (may be empty) is called instead when the window is destroyed without having completed.
    static AssetDownloadPresenter& Open(std::vector<AssetBundleManifestInfo> downloadList,
                                        bool checkDependency, std::function<void()> onComplete,
                                        std::function<void()> onClosed = {});

    // Hands the list and the flag to the model, arranges the pop after the hide animation and shows.
    void Show(std::vector<AssetBundleManifestInfo> downloadList, bool checkDependency);
    // Plays the hide animation, after which the window pops itself.
    void Hide();
    engine::Observable<engine::Unit> OnComplete() const { return _model->OnCompleteDownload(); }

    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }
    void OnBackKey() override { Hide(); }

    AssetDownloadModel& Model() const { return *_model; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeEvent();

    std::unique_ptr<AssetDownloadModel> _model;
    engine::Ref<AssetDownloadView> _view;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
    // Until the download completes.
    std::function<void()> _onClosed;
};
