#pragma once

#include <memory>

#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

// The full-screen overlay of a scene change; its fade is the canvas group's alpha.
class LoadingView : public BaseView {
public:
    static constexpr const char* Template = "Loading";

    LoadingView() = default;
    explicit LoadingView(engine::Ref<engine::CanvasGroup> canvasGroup)
        : _canvasGroup(std::move(canvasGroup)) {}

    void SetFade(float fade);
    float Fade() const;

    // The overlay's template: a picture over the whole screen that catches every touch, faded as a whole.
    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
