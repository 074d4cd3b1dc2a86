#include "assets/AssetDownloadView.h"

#include <algorithm>
#include <cmath>

namespace {

// The rate of a record, 0 for one that stands for no share (no entries).
float RateOf(const AssetDownloadProgress& progress) {
    const float rate = progress.ProgressRate();
    return std::isfinite(rate) ? rate : 0.0f;
}

}  // namespace

void AssetDownloadView::Awake() {
    if (auto* next = _parts.nextButton.Get())
        Subscribe(next->OnClick(), [this] { _onNextTips.OnNext(true); });
    if (auto* prev = _parts.prevButton.Get())
        Subscribe(prev->OnClick(), [this] { _onNextTips.OnNext(false); });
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
