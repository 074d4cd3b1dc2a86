/*
 * Gives stage scripts their popups, delays and guarded callbacks. Delays are tied to the rule's
 * destroy token, while popup callbacks go through WhileAlive, since a popup can outlive the rule
 * that opened it.
 */
#include "tutorial/puzzle/TutorialPuzzleRule.h"

#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"

namespace {

// The parameters are taken by value so that they live in the coroutine while it waits, after After
// has returned.
engine::Task<void> InvokeAfterRealtime(double seconds, std::function<void()> action,
                                       engine::CancellationToken token) {
    co_await engine::DelayRealtime(seconds, token);
    action();
}

}  // namespace

TutorialPuzzlePopup& TutorialPuzzleRule::AddPopup(const std::string& textKey, bool next) {
    auto& popup = Nimbel::UI::GlobalCanvas::UIStack().PushDialogPrefab<TutorialPuzzlePopup>(
        Nimbel::UI::GlobalCanvas::Prefabs().TutorialPuzzlePopup);
    popup.Show(textKey, next);
    return popup;
}

void TutorialPuzzleRule::UpdateTime(float deltaTime) {
    if (EnableHelper()) _helpTimer += deltaTime;
}

void TutorialPuzzleRule::After(double seconds, std::function<void()> action) {
    InvokeAfterRealtime(seconds, std::move(action), DestroyCancellationToken()).Forget();
}

void TutorialPuzzleRule::OnClosed(TutorialPuzzlePopup& popup, std::function<void()> action) {
    popup.ChainOnDialogClosed([run = WhileAlive(std::move(action))](UIDialogResult) { run(); });
}

std::function<void()> TutorialPuzzleRule::WhileAlive(std::function<void()> action) {
    // Actions usually hold a raw this, so the reference is tested at call time, before the action
    // can touch the rule.
    return [self = engine::Ref<TutorialPuzzleRule>(this), action = std::move(action)] {
        if (self) action();
    };
}
