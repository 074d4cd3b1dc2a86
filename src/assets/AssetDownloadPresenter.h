#pragma once

#include <functional>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "assets/AssetDownloadModel.h"
#include "assets/AssetDownloadView.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"

// The download window, stacked over the scene that waits for its bundles: joins the model's flow to the
// view. The model is made when the window wakes and started before its first frame, after Show.
// Closing the window (Hide, the back key) stops its download; the player stays where they were, and the
// opener hears of it.
class AssetDownloadPresenter final : public Presenter<AssetDownloadModel, AssetDownloadView>,
                                     public StackedGroup {
public:
    // The window template's name in the template registry, the default of the canvas register's slot.
    static constexpr const char* Template = "AssetDownload";
    static void RegisterTemplate(engine::TemplateRegistry& templates);

    // What the opener hears, set before Show: `onComplete` once every listed bundle has arrived, or
    // `onClosed` (may be empty) when the window is destroyed without having completed.
    void SetOnEnd(std::function<void()> onComplete, std::function<void()> onClosed);
    // Hands the list and the flag to the model and shows; the window pops itself after its hide.
    void Show(std::vector<AssetBundleManifestInfo> downloadList, bool checkDependency);
    // Plays the hide animation, after which the window pops itself.
    void Hide() { Close(); }
    engine::Observable<engine::Unit> OnComplete() const { return Model()->OnCompleteDownload(); }

    void OnBackKey() override { Hide(); }

protected:
    void SubscribeEvent() override;
    // Only the top of a stack can be popped; a window already taken off stays off.
    void OnHidden() override;
    void OnDestroy() override;

private:
    // Until the download completes.
    std::function<void()> _onClosed;
};
