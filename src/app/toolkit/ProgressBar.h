#pragma once

#include "app/stack/UIConstant.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"

// A filled image that shows a progress, with an animated fill and a stream of the values it was given
// (which may lie outside 0..1, where the image itself stops).
class ProgressBar final : public engine::Component {
public:
    // Template values.
    void SetProgressImage(engine::Image* image) { _progressBar = image; }
    void SetColor(UIConstant::UIColor color) { _color = color; }
    // The template hook: the bar takes its palette colour, and keeps it at run time.
    void OnValidate();

    engine::Observable<float> OnValueChanged() const { return _onValueChanged.AsObservable(); }

    void SetProgress(float rate);
    // current / max; 0 when max is 0.
    void SetProgress(float current, float max);
    // From from to to (at most 1) over duration seconds of game time, one step a frame; a duration of 0 or
    // less sets both at once.
    engine::Task<void> ProgressAnimationAsync(float from, float to, float duration,
                                              engine::CancellationToken token = {});
    // The same without waiting, ended by the bar's destruction.
    void ProgressFromTo(float from, float to, float duration);

private:
    engine::Ref<engine::Image> _progressBar;
    UIConstant::UIColor _color = UIConstant::UIColor::White;
    engine::Subject<float> _onValueChanged;
};
