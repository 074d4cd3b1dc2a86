#include "assets/AssetDownloadView.h"

#include <algorithm>
#include <cmath>

#include "app/screen/UIBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using Nimbel::UI::UIBuilder;

engine::Button& TipButton(GameObject& parent, const std::string& name, engine::Vector2 position) {
    GameObject& object = UIBuilder::Panel(parent, name, {120, 120}, position);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

// The rate of a record, 0 for one that stands for no share (no entries).
float RateOf(const AssetDownloadProgress& progress) {
    const float rate = progress.ProgressRate();
    return std::isfinite(rate) ? rate : 0.0f;
}

}  // namespace

std::unique_ptr<GameObject> AssetDownloadView::Build(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    // The window covers the screen, so nothing behind it can be touched while it downloads.
    auto& rootRect = engine::RectTransform::Ensure(*root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>();
    GameObject& container = UIBuilder::Panel(*root, "Container", {1600, 900}, {0, 0});

    Parts parts;
    GameObject& bar = UIBuilder::Panel(container, "ProgressBar", {1200, 40}, {0, -250});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& progressBar = bar.AddComponent<ProgressBar>();
    progressBar.SetProgressImage(&fill);
    parts.progressBar = &progressBar;
    parts.progressTextShadow = &UIBuilder::Label(container, "ProgressTextShadow", {300, 60}, {2, -182});
    parts.progressText = &UIBuilder::Label(container, "ProgressText", {300, 60}, {0, -180});
    parts.tipsDescription = &UIBuilder::Label(container, "TipsDescription", {1100, 300}, {0, 100});
    parts.prevButton = &TipButton(container, "PrevButton", {-680, 100});
    parts.nextButton = &TipButton(container, "NextButton", {680, 100});
    root->AddComponent<AssetDownloadView>(std::move(parts));
    return root;
}

void AssetDownloadView::Awake() {
    if (auto* next = _parts.nextButton.Get()) {
        next->OnClick()
            .Subscribe([this](engine::Unit) { _onNextTips.OnNext(true); })
            .AddTo(DestroyCancellationToken());
    }
    if (auto* prev = _parts.prevButton.Get()) {
        prev->OnClick()
            .Subscribe([this](engine::Unit) { _onNextTips.OnNext(false); })
            .AddTo(DestroyCancellationToken());
    }
}

void AssetDownloadView::Init() {
    ShowProgress(0, 0);
}

void AssetDownloadView::UpdateProgress(const AssetDownloadProgress& progress) {
    ShowProgress(RateOf(progress), ProgressPercent(progress));
}

void AssetDownloadView::SetTips(const std::string& text) {
    if (auto* label = _parts.tipsDescription.Get()) label->SetText(text);
}

int32_t AssetDownloadView::ProgressPercent(const AssetDownloadProgress& progress) {
    // Kept within range before the truncation, so that no record can overflow it.
    const float percent = std::clamp(RateOf(progress) * 100.0f, 0.0f, 100.0f);
    return static_cast<int32_t>(percent);
}

void AssetDownloadView::ShowProgress(float rate, int32_t percent) {
    const std::string text = std::to_string(percent) + "%";
    if (auto* label = _parts.progressText.Get()) label->SetText(text);
    if (auto* label = _parts.progressTextShadow.Get()) label->SetText(text);
    if (auto* bar = _parts.progressBar.Get()) bar->SetProgress(rate);
}
