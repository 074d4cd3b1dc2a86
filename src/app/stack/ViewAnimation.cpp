#include "app/stack/ViewAnimation.h"

#include "app/UIServices.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/AnimatorControllers.h"

namespace Nimbel::UI {

const int32_t ViewAnimation::ShowAnimationId = engine::Animator::StringToHash("Show");
const int32_t ViewAnimation::HideAnimationId = engine::Animator::StringToHash("Hide");

void ViewAnimation::Awake() {
    // The default controller's clips animate a canvas group on the "Container" child.
    if (engine::Transform* container = GetTransform().Find("Container")) {
        engine::GameObject& object = container->GetGameObject();
        if (!object.GetComponent<engine::CanvasGroup>()) object.AddComponent<engine::CanvasGroup>();
    }
    engine::GameObject& self = GetGameObject();
    engine::Animator* animator = self.GetComponent<engine::Animator>();
    if (!animator) animator = &self.AddComponent<engine::Animator>();
    _animator = animator;
    if (!animator->HasController()) SetDefaultAnimatorController();
}

void ViewAnimation::SetDefaultAnimatorController() {
    _animator->SetRuntimeAnimatorController(engine::AnimatorControllers::Find(DefaultControllerName));
}

void ViewAnimation::Show() {
    if (_isRunningAnimation) return;
    GetGameObject().SetActive(true);
    engine::StartTask(WaitShow(DestroyCancellationToken()));
}

void ViewAnimation::Hide() {
    if (_isRunningAnimation) return;
    engine::StartTask(WaitHide(DestroyCancellationToken()));
}

engine::Task<void> ViewAnimation::WaitShow(engine::CancellationToken token) {
    co_await Wait(ShowAnimationId, token);
    if (OnPostShow) OnPostShow();
}

engine::Task<void> ViewAnimation::WaitHide(engine::CancellationToken token) {
    if (PlayHideSe) {
        if (IUISound* sound = UIServices::Sound.Get()) sound->PlayHideSe();
    }
    co_await Wait(HideAnimationId, token);
    if (OnPostHide) OnPostHide();
}

engine::Task<bool> ViewAnimation::WaitAnimation(std::string trigger) {
    if (_isRunningAnimation) co_return false;
    co_await Wait(engine::Animator::StringToHash(trigger), DestroyCancellationToken());
    co_return true;
}

void ViewAnimation::PlayAnimation(const std::string& trigger) {
    _animator->SetTrigger(trigger);
}

engine::Task<void> ViewAnimation::Wait(int32_t triggerHash, engine::CancellationToken token) {
    _isRunningAnimation = true;
    _animator->SetTrigger(triggerHash);
    // One frame lets the animator enter the state the trigger selects before that state is recorded. A
    // trigger set outside a frame's update is taken only by the animation step after that frame's tasks,
    // so then a second frame is needed.
    co_await engine::NextFrame(token);
    if (_animator->IsTriggerSet(triggerHash)) co_await engine::NextFrame(token);
    // A named predicate: a temporary closure that owns a handle would be destroyed twice inside the
    // co_await expression by this compiler.
    std::function<bool()> finished = WaitUntilAnimationFinished(*_animator);
    co_await engine::WaitUntil(finished, token);
    _isRunningAnimation = false;
}

}  // namespace Nimbel::UI
