/*
 * Shows one challenge in a recycled list row and reports its button presses as the row's data
 * index. SetData decides which parts are visible; Awake wires the receive and hint buttons to the
 * subjects that the model subscribes to. Once a reward has been received, OnReceivedReward plays
 * the stamp and then emits the event on which the model reloads its rows. RegisterTemplate builds
 * the object that the list instantiates, with the animator controller that both animations need.
 */
#include "progression/challenge/ChallengeCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "app/text/Word.h"
#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorControllers.h"
#include "progression/challenge/ChallengeModel.h"

// Play takes these hashes, made from the same state names that RegisterTemplate gives the
// controller, so a state must be renamed through the constant.
const std::int32_t ChallengeCell::DefaultKey = engine::Animator::StringToHash(DefaultState);
const std::int32_t ChallengeCell::ReceiveKey = engine::Animator::StringToHash(ReceiveState);

namespace {

// The screen stays blocked for as long as the animation plays, also when the cell goes first.
class BlockerScope {
public:
    BlockerScope() { Nimbel::UI::GlobalCanvas::AddBlocker(); }
    ~BlockerScope() {
        // The canvas can be gone when the scope ends, so it is asked for before the blocker is
        // taken back.
        if (Nimbel::UI::GlobalCanvas::Instance()) Nimbel::UI::GlobalCanvas::RemoveBlocker();
    }
    // A copy would take back a second blocker for a single AddBlocker.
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
    if (engine::Button* button = _parts.rewardButton.Get()) {
        Subscribe(button->OnClick(), [this] {
            // The button hides before the event goes out, so a second press cannot send the same
            // row again while its request runs. SetData shows it again if the reward still waits.
            if (engine::Button* pressed = _parts.rewardButton.Get())
                pressed->GetGameObject().SetActive(false);
            // The index is read at the press, not captured in Awake, because a recycled cell shows
            // different rows over its life.
            _onClickReceive.OnNext(DataIndex());
        });
    }
    if (engine::Button* button = _parts.hintButton.Get())
        Subscribe(button->OnClick(), [this] { _onClickHint.OnNext(DataIndex()); });
}

void ChallengeCell::SetData(const ChallengeCellData& data) {
    // A recycled cell may still stand at the end of the received animation, so each fill restarts
    // the rest state from its beginning.
    if (engine::Animator* animator = _parts.animator.Get()) animator->Play(DefaultKey, 0, 0);
    SetText(_parts.title, data.Description);
    SetText(_parts.beginnerTitle, data.Description);
    SetActive(_parts.beginner, data.IsBeginnerChallenge);
    // Both titles get the text, but only one shows: they occupy the same place in the template.
    if (engine::Text* title = _parts.title.Get()) title->GetGameObject().SetActive(!data.IsBeginnerChallenge);
    if (ItemIcon* reward = _parts.reward.Get()) reward->SetItem(data.Reward);
    SetText(_parts.progressCount, data.ProgressText());
    if (ProgressBar* bar = _parts.progressBar.Get())
        bar->SetProgress(static_cast<float>(data.CurrentCount), static_cast<float>(data.TargetCount));
    // Only a total challenge offers a hint, and only a daily or weekly one shows the time left.
    // The receive button needs IsClear and the hint button its opposite, so the two, which share
    // one position, never show together.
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
        // The inner block ends the blocking before OnReceiveReward is emitted, so subscribers run
        // with this blocker already gone.
        BlockerScope blocked;
        SetActive(_parts.getIcon, true);
        engine::Animator* animator = _parts.animator.Get();
        // Without an animator there is nothing to wait for, and the event follows at once, so the
        // model's reload still happens.
        if (animator) {
            animator->Play(ReceiveKey, 0, 0);
            // The finished check is set up one frame after Play, when the animator has had a frame
            // to move to the Receive state.
            co_await engine::NextFrame(gone);
            std::function<bool()> finished = Nimbel::UI::WaitUntilAnimationFinished(*animator);
            co_await engine::WaitUntil(finished, gone);
        }
    }
    _onReceiveReward.OnNext(engine::Unit{});
}

// Hiding does nothing if no guide was made, and showing does nothing without a hint button to
// point at. The guide is kept in _uiGuide, so later calls reuse it.
void ChallengeCell::ShowGuide(bool show) {
    if (!show) {
        if (UIGuide* guide = _uiGuide.Get()) guide->HideGuide();
        return;
    }
    engine::Button* hint = _parts.hintButton.Get();
    engine::RectTransform* target = hint ? engine::RectTransform::Of(hint->GetGameObject()) : nullptr;
    if (!target) return;
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}

void ChallengeCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    // Registered ahead of the template, whose builder looks the controller up by name. It has no
    // transitions: the state changes only through Play.
    engine::AnimatorControllers::Register(std::make_shared<engine::AnimatorController>(
        Controller,
        std::vector<engine::AnimatorState>{{DefaultState, 0.1f, false}, {ReceiveState, 0.5f, false}},
        std::vector<engine::AnimatorTransition>{}, DefaultState));
    const std::string name = Nimbel::UI::PrefabRegister().ChallengeCellPrefab;
    // The builder runs after this function has returned, so it holds its own copy of the name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        const auto place = [](GameObject& object, engine::Vector2 position) {
            engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
        };
        auto root = std::make_unique<GameObject>(name);
        // The height is the constant that the model reports to the list as the row size; a
        // separate number here could make rows overlap or leave gaps.
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, ChallengeModel::CellHeight});
        Parts parts;
        parts.title = &UIBuilder::Label(*root, "Title", {800, 60}, {-180, 45});
        GameObject& beginner = UIBuilder::Panel(*root, "Beginner", {800, 60}, {-180, 45});
        UIBuilder::LocalizedLabel(beginner, "Mark", {160, 60}, "ui_challenge_beginner");
        parts.beginner = &beginner;
        parts.beginnerTitle = &UIBuilder::Label(beginner, "BeginnerTitle", {640, 60});
        ItemIcon& reward = ItemIcon::Create(*root, "Reward", {140, 140});
        place(reward.GetGameObject(), {-650, 0});
        parts.reward = &reward;
        engine::Image& fill = UIBuilder::ImagePanel(*root, "ProgressBar", {700, 30});
        place(fill.GetGameObject(), {-230, -25});
        // The bar only displays progress and must not catch touches.
        fill.SetRaycastTarget(false);
        auto& bar = fill.GetGameObject().AddComponent<ProgressBar>();
        bar.SetProgressImage(&fill);
        parts.progressBar = &bar;
        parts.progressCount = &UIBuilder::Label(*root, "ProgressCount", {200, 50}, {220, -25});
        GameObject& remain = UIBuilder::Panel(*root, "RemainTime", {300, 50}, {-230, -70});
        parts.remainTime = &remain;
        parts.remainTimeText = &UIBuilder::Label(remain, "Text", {300, 50});
        UIBuilder::ButtonParts receive = UIBuilder::MakeButton(*root, "Receive", {560, 0});
        UIBuilder::Localize(*receive.label, "ui_challenge_receive");
        parts.rewardButton = receive.button;
        UIBuilder::ButtonParts hint = UIBuilder::MakeButton(*root, "Hint", {560, 0}, {120, 90});
        UIBuilder::Localize(*hint.label, "ui_challenge_hint");
        parts.hintButton = hint.button;
        GameObject& got = UIBuilder::ImagePanel(*root, "GetIcon", {160, 160}).GetGameObject();
        place(got, {560, 0});
        got.SetActive(false);
        parts.getIcon = &got;
        auto& animator = root->AddComponent<engine::Animator>();
        animator.SetRuntimeAnimatorController(engine::AnimatorControllers::Find(Controller));
        parts.animator = &animator;
        // Added last, when every child that Parts refers to exists; Awake takes its buttons from
        // there.
        root->AddComponent<ChallengeCell>(std::move(parts));
        return root;
    });
}
