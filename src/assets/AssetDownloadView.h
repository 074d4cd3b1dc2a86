#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/screen/BaseView.h"
#include "app/toolkit/ProgressBar.h"
#include "assets/AssetDownloadProgress.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The download window's face: a progress bar with its percentage (a text and its shadow that always
// agree) and a tip with buttons to the next and the previous one. It shows what it is given and forwards
// the tip buttons; it decides nothing.
class AssetDownloadView final : public BaseView {
public:
    // What the window template wires in.
    struct Parts {
        engine::Ref<ProgressBar> progressBar;
        engine::Ref<engine::Text> progressText;
        engine::Ref<engine::Text> progressTextShadow;
        engine::Ref<engine::Button> nextButton;
        engine::Ref<engine::Button> prevButton;
        engine::Ref<engine::Text> tipsDescription;
    };

    AssetDownloadView() = default;
    explicit AssetDownloadView(Parts parts) : _parts(std::move(parts)) {}

    // True for the next tip, false for the previous one.
    engine::Observable<bool> OnNextTips() const { return _onNextTips.AsObservable(); }

    // Nothing done yet: the bar at 0 and "0%".
    void Init();
    void UpdateProgress(const AssetDownloadProgress& progress);
    void SetTips(const std::string& text);

    // The whole per cent the record stands for, truncated and kept within 0..100 whatever it holds.
    static int32_t ProgressPercent(const AssetDownloadProgress& progress);

    const Parts& GetParts() const { return _parts; }

protected:
    void Awake() override;

private:
    void ShowProgress(float rate, int32_t percent);

    Parts _parts;
    engine::Subject<bool> _onNextTips;
};
