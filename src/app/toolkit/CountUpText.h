#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

// A number label that counts from the value it shows to a new one in fixed steps of Interval, with a
// counting sound while it counts up. The count advances by the step, not by measured time.
class CountUpText final : public engine::Component {
public:
    static constexpr float Interval = 0.035f;

    // Template values.
    void SetCountDuration(float seconds) { _countDuration = seconds; }
    void SetCountupSe(engine::AudioSource* source) { _countupSe = source; }

    // Counts to val when animate is set, the duration is positive and the label is active in the scene;
    // otherwise shows val at once. A count that runs is stopped first and the new one starts from the value
    // shown at that moment.
    void UpdateValue(int32_t val, bool animate);
    // Stops a running count and its sound; the label keeps the last value shown.
    void StopCounting();

    int32_t CurrentValue() const { return _currentInt; }
    bool IsCounting() const { return _countupRoutine != nullptr; }

protected:
    void Awake() override;

private:
    engine::Task<void> CountUp(int32_t target, engine::CancellationToken token);
    void Show(int32_t value);

    float _countDuration = 0.75f;
    engine::Ref<engine::AudioSource> _countupSe;
    engine::Ref<engine::Text> _text;
    std::unique_ptr<engine::CancellationSource> _countupRoutine;
    int32_t _currentInt = 0;
};
