#include "progression/challenge/ChallengeCell.h"

#include <functional>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "app/text/Word.h"
#include "engine/task/Awaitables.h"

const std::int32_t ChallengeCell::DefaultKey = engine::Animator::StringToHash(DefaultState);
const std::int32_t ChallengeCell::ReceiveKey = engine::Animator::StringToHash(ReceiveState);

namespace {

// The screen stays blocked for as long as the animation plays, also when the cell goes first.
class BlockerScope {
public:
    BlockerScope() { Nimbel::UI::GlobalCanvas::AddBlocker(); }
    ~BlockerScope() {
        if (Nimbel::UI::GlobalCanvas::Instance()) Nimbel::UI::GlobalCanvas::RemoveBlocker();
    }
    BlockerScope(const BlockerScope&) = delete;
    BlockerScope& operator=(const BlockerScope&) = delete;
};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void ChallengeCell::Awake() {
    const engine::CancellationToken gone = DestroyCancellationToken();
    if (engine::Button* button = _parts.rewardButton.Get()) {
        button->OnClick()
            .Subscribe([this] {
                if (engine::Button* pressed = _parts.rewardButton.Get())
                    pressed->GetGameObject().SetActive(false);
                _onClickReceive.OnNext(DataIndex());
            })
            .AddTo(gone);
    }
    if (engine::Button* button = _parts.hintButton.Get())
        button->OnClick().Subscribe([this] { _onClickHint.OnNext(DataIndex()); }).AddTo(gone);
}

void ChallengeCell::SetData(const ChallengeCellData& data) {
    if (engine::Animator* animator = _parts.animator.Get()) animator->Play(DefaultKey, 0, 0);
    SetText(_parts.title, data.Description);
    SetText(_parts.beginnerTitle, data.Description);
    SetActive(_parts.beginner, data.IsBeginnerChallenge);
    if (engine::Text* title = _parts.title.Get()) title->GetGameObject().SetActive(!data.IsBeginnerChallenge);
    if (ItemIcon* reward = _parts.reward.Get()) reward->SetItem(data.Reward);
    SetText(_parts.progressCount, data.ProgressText());
    if (ProgressBar* bar = _parts.progressBar.Get())
        bar->SetProgress(static_cast<float>(data.CurrentCount), static_cast<float>(data.TargetCount));
    const bool total = data.IntervalType == ChallengeIntervalType::Total;
    if (engine::Button* button = _parts.rewardButton.Get())
        button->GetGameObject().SetActive(data.IsClear() && !data.Completed);
    if (engine::Button* button = _parts.hintButton.Get())
        button->GetGameObject().SetActive(total && !data.IsClear());
    SetActive(_parts.getIcon, false);
    SetActive(_parts.remainTime, !total);
    if (!total) SetText(_parts.remainTimeText, Word::ChallengeRemainTime(data.RemainTime));
}

engine::Task<void> ChallengeCell::OnReceivedReward() {
    const engine::CancellationToken gone = DestroyCancellationToken();
    {
        BlockerScope blocked;
        SetActive(_parts.getIcon, true);
        engine::Animator* animator = _parts.animator.Get();
        if (animator) {
            animator->Play(ReceiveKey, 0, 0);
            co_await engine::NextFrame(gone);
            std::function<bool()> finished = Nimbel::UI::WaitUntilAnimationFinished(*animator);
            co_await engine::WaitUntil(finished, gone);
        }
    }
    _onReceiveReward.OnNext(engine::Unit{});
}
