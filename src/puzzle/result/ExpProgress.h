#pragma once

#include <cstdint>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// A titled bar of the result screen with its percentage and, for the experience, the gain. It fills
// within one level only: a gain past the level's end stops the bar at 100%.
class ExpProgress final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<ProgressBar> progress;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> percent;
        engine::Ref<engine::Text> plus;
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<engine::AudioSource> se;
    };

    static constexpr const char* MaxText = "Lv MAX";

    ExpProgress() = default;
    explicit ExpProgress(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    bool ShowPlus() const { return _showPlus; }
    void SetShowPlus(bool show) { _showPlus = show; }

    // The whole bar from transparent to opaque; callers await the tween.
    engine::Tween DoFadeIn(float duration);
    void Init(const std::string& title);
    // The top level: no bar, the percentage reads "Lv MAX".
    void SetMax();
    void SetProgress(int32_t current, int32_t max);
    // From current to current + progress of max, 1.5 s for a whole bar.
    engine::Task<void> AnimationAsync(int32_t current, int32_t max, int32_t progress,
                                      engine::CancellationToken token = {});
    // The percentage, truncated: 0.999 reads "99%".
    void ProgressValueChanged(float rate);

private:
    Parts _parts;
    bool _showPlus = false;
    bool _subscribed = false;
};
