#pragma once

#include <cstdint>
#include <utility>

#include "app/guide/UIGuide.h"
#include "app/screen/ScreenComponent.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "playerdata/progression/ChallengeCellData.h"
#include "shop/reward/ItemIcon.h"

// One row of the challenge list: the challenge's title (its beginner look for a beginner's challenge),
// reward, progress and, for a slot, the time left in its set; the receive button while its reward waits,
// the hint button while a total challenge is under way.
class ChallengeCell final : public ScreenComponentOn<engine::ListCell> {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::GameObject> beginner;
        engine::Ref<engine::Text> beginnerTitle;
        engine::Ref<ItemIcon> reward;
        engine::Ref<ProgressBar> progressBar;
        engine::Ref<engine::Text> progressCount;
        engine::Ref<engine::GameObject> remainTime;
        engine::Ref<engine::Text> remainTimeText;
        engine::Ref<engine::Button> rewardButton;
        engine::Ref<engine::Button> hintButton;
        engine::Ref<engine::GameObject> getIcon;
        engine::Ref<engine::Animator> animator;
    };

    // The animator's states: at rest, and the received stamp coming down.
    static constexpr const char* DefaultState = "Default";
    static constexpr const char* ReceiveState = "Receive";
    static const std::int32_t DefaultKey;
    static const std::int32_t ReceiveKey;
    // The animator controller of the row's two states.
    static constexpr const char* Controller = "Progression/ChallengeCell";
    static constexpr float Width = 1480;

    explicit ChallengeCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const ChallengeCellData& data);
    // The cell's data index, once its receive button was pressed (the button is gone by then).
    engine::Observable<std::int32_t> OnClickReceive() const { return _onClickReceive.AsObservable(); }
    engine::Observable<std::int32_t> OnClickHint() const { return _onClickHint.AsObservable(); }
    // The received animation has played to its end.
    engine::Observable<engine::Unit> OnReceiveReward() const { return _onReceiveReward.AsObservable(); }
    // Plays the received animation with the whole screen blocked, then tells OnReceiveReward.
    engine::Task<void> OnReceivedReward();
    // The tutorial's arrow at the hint button (made under the cell the first time), or hidden.
    void ShowGuide(bool show);
    bool HasUIGuide() const { return static_cast<bool>(_uiGuide); }
    UIGuide* Guide() const { return _uiGuide.Get(); }

    // The row's template under its slot of the window register, with its animator controller.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<std::int32_t> _onClickReceive;
    engine::Subject<std::int32_t> _onClickHint;
    engine::Subject<engine::Unit> _onReceiveReward;
    engine::Ref<UIGuide> _uiGuide;
};
