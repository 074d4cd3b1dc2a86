#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/guide/UIGuide.h"
#include "app/screen/BaseView.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"

// The challenge window: the tab bar, the list of the current tab with its notice when it is empty, the
// close button and the reward sound.
class ChallengeView : public BaseView {
public:
    // The sound of a claimed reward.
    static constexpr const char* RewardSe = "se_challenge_reward";
    // The tab bar, whose buttons bear the tab names.
    static constexpr const char* TabsName = "Tabs";

    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::GameObject> noChallenges;
        engine::Ref<engine::Text> noChallengesText;
        std::shared_ptr<const engine::AudioClip> rewardSe;
        engine::Ref<ButtonGroup> tabGroup;
        engine::Ref<engine::RecycledList> scroller;
    };

    explicit ChallengeView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Marks the tab, shows its list from the top and the notice text of that tab.
    void UpdateTab(const std::string& tabName);
    // The empty-list notice shows exactly when there is nothing to list.
    void ReloadContents(bool hasData);
    // Plays the received animation of the row showing that data index.
    void OnReceivedReward(std::int32_t index);
    void OnOpenReward();
    // The tutorial's look: the list holds still and an arrow with its highlight points at the Achievement
    // tab.
    void InitTutorial();
    void HideTutorial();
    // Once the tutorial has shown its rows: the arrow points at the close button, and the list redraws.
    void GuideClose();
    UIGuide* Guide() const { return _uiGuide.Get(); }

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    // The names of the pressed tabs.
    engine::Observable<std::string> OnClickTab() const;
    engine::Observable<engine::Unit> OnClickClose() const;

private:
    Parts _parts;
    engine::Ref<UIGuide> _uiGuide;
};
