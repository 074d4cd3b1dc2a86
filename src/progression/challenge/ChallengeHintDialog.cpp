#include "progression/challenge/ChallengeHintDialog.h"

#include "app/stack/TouchBlocker.h"
#include "app/text/TextManager.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"

void ChallengeHintDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    BindViewAnimation(*_viewAnimation);
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void ChallengeHintDialog::Show(const ChallengeCellData& data) {
    if (engine::Text* hint = _parts.hint.Get())
        hint->SetText(TextManager::Get("challenge_hint_" + std::to_string(data.HintId)));
    if (engine::Text* desc = _parts.challengeDesc.Get()) desc->SetText(data.Description);
    if (ItemIcon* icon = _parts.itemIcon.Get()) icon->SetItem(data.Reward);
    if (engine::Text* count = _parts.progressCount.Get()) count->SetText(data.ProgressText());
    if (ProgressBar* bar = _parts.progressBar.Get()) bar->SetProgress(data.Progress());
    if (Nimbel::UI::ViewAnimation* animation = _viewAnimation.Get()) animation->Show();
}
