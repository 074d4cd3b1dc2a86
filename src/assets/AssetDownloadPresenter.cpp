/*
 * Builds the download window's object tree and joins the model's streams to the view. Show hands
 * the model its input; from then on progress and tips flow from model to view, and taps on the tip
 * buttons flow back. The window's end is reported once, either as completed or as closed, through
 * the callbacks given to SetOnEnd.
 */
#include "assets/AssetDownloadPresenter.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using Nimbel::UI::UIBuilder;

engine::Button& TipButton(GameObject& parent, const std::string& name, engine::Vector2 position) {
    GameObject& object = UIBuilder::Panel(parent, name, {120, 120}, position);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

}  // namespace

void AssetDownloadPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        auto root = std::make_unique<GameObject>(Template);
        // The window covers the screen, so nothing behind it can be touched while it downloads.
        UIBuilder::Stretch(*root);
        root->AddComponent<engine::Image>();
        GameObject& container = UIBuilder::Panel(*root, "Container", {1600, 900}, {0, 0});

        // Collects pointers into the tree being built. All of them must be set before the parts
        // are moved into the view below.
        AssetDownloadView::Parts parts;
        GameObject& bar = UIBuilder::Panel(container, "ProgressBar", {1200, 40}, {0, -250});
        auto& fill = bar.AddComponent<engine::Image>();
        fill.SetType(engine::Image::Type::Filled);
        fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
        auto& progressBar = bar.AddComponent<ProgressBar>();
        // The bar drives the fill of the image on its own object, which is why that image is set
        // to fill horizontally.
        progressBar.SetProgressImage(&fill);
        parts.progressBar = &progressBar;
        parts.progressTextShadow = &UIBuilder::Label(container, "ProgressTextShadow", {300, 60}, {2, -182});
        parts.progressText = &UIBuilder::Label(container, "ProgressText", {300, 60}, {0, -180});
        parts.tipsDescription = &UIBuilder::Label(container, "TipsDescription", {1100, 300}, {0, 100});
        parts.prevButton = &TipButton(container, "PrevButton", {-680, 100});
        parts.nextButton = &TipButton(container, "NextButton", {680, 100});
        root->AddComponent<AssetDownloadView>(std::move(parts));
        root->AddComponent<AssetDownloadPresenter>();
        return root;
    });
}

void AssetDownloadPresenter::SetOnEnd(std::function<void()> onComplete, std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    Subscribe(OnComplete(), [this, onComplete = std::move(onComplete)] {
        // Cleared before the callback runs, because the callback may destroy the window and
        // OnDestroy would then report a close as well.
        _onClosed = nullptr;
        if (onComplete) onComplete();
    });
}

void AssetDownloadPresenter::Show(std::vector<AssetBundleManifestInfo> downloadList, bool checkDependency) {
    AssetDownloadModel& model = *Model();
    // The list and the flag must be in place before the model's Init, whose flow reads them.
    model.DownloadingManifests() = std::move(downloadList);
    model.SetCheckAssetDependency(checkDependency);
    ViewAnimation().Show();
}

void AssetDownloadPresenter::OnHidden() {
    Nimbel::UI::UIStack* stack = BelongingStack();
    if (stack && stack->Top() == this) PopFromStack();
}

void AssetDownloadPresenter::OnDestroy() {
    // The model goes first, so that its download has stopped when the opener hears of the close.
    _baseModel.reset();
    // Moved out before the call, so the callback runs from a local. It is empty after a
    // completion, and then nothing is called.
    if (std::function<void()> closed = std::move(_onClosed)) closed();
}

// Has to run before the model's Init, which publishes OnInit and the first tip only once. A tap on
// a tip button goes to the model and comes back to the view as the new tip.
void AssetDownloadPresenter::SubscribeEvent() {
    AssetDownloadModel& model = *Model();
    AssetDownloadView& view = *View();
    Subscribe(model.OnUpdateProgress(),
              [&view](const AssetDownloadProgress& progress) { view.UpdateProgress(progress); });
    Subscribe(model.OnInit(), [&view] { view.Init(); });
    Subscribe(model.OnChangeTips(), [&view](const std::string& tip) { view.SetTips(tip); });
    Subscribe(view.OnNextTips(), [&model](bool next) { model.ChangeTips(next); });
}
