#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/world/Animator.h"

namespace Nimbel::UI {

// Plays a window's show and hide animations through its animator and says when they have finished.
// While one runs, further show and hide requests are dropped, which guards windows against double taps.
class ViewAnimation final : public engine::Component {
public:
    static const int32_t ShowAnimationId;
    static const int32_t HideAnimationId;
    static constexpr const char* DefaultControllerName = "UI/WindowViewAnimator";

    // Run after a show or hide animation has finished; chain with Nimbel::ChainCallback.
    std::function<void()> OnPostShow;
    std::function<void()> OnPostHide;
    bool PlayHideSe = true;

    bool IsRunningAnimation() const { return _isRunningAnimation; }
    engine::Animator& GetAnimator() const { return *_animator; }

    // Activates the object and plays the show animation, unless an animation is running.
    void Show();
    // Plays the hide animation unless one is running; the object stays active.
    void Hide();
    engine::Task<void> WaitShow(engine::CancellationToken token);
    engine::Task<void> WaitHide(engine::CancellationToken token);
    // False at once while an animation is running; else true once the trigger's animation has finished.
    engine::Task<bool> WaitAnimation(std::string trigger);
    // Sets the trigger without waiting and without marking an animation as running.
    void PlayAnimation(const std::string& trigger);
    engine::Task<void> Wait(int32_t triggerHash, engine::CancellationToken token);
    void SetDefaultAnimatorController();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    bool _isRunningAnimation = false;
};

}  // namespace Nimbel::UI
