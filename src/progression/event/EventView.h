#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "progression/event/EventModel.h"
#include "progression/event/EventTab.h"
#include "shop/reward/RewardList.h"

// The event window: the daily spot's tab and its card, with the spot's names and weekday, its picture,
// what its stage drops, the play offered (free, by video, for rubies, or none past the day's limit) and
// the tips bubble.
class EventView : public BaseView {
public:
    // The container animator's trigger that brings the tab's view in.
    static constexpr const char* ShowTrigger = "Show";

    struct Parts {
        engine::Ref<EventTab> tab;
        engine::Ref<engine::Animator> containerAnimator;
        engine::Ref<engine::GameObject> dailySpotView;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> spotName;
        engine::Ref<engine::Text> weekday;
        engine::Ref<engine::Image> spotPicture;
        engine::Ref<RewardList> rewardList;
        engine::Ref<engine::Text> cost;
        engine::Ref<engine::GameObject> tipsBubble;
        engine::Ref<engine::Text> tipsText;
        engine::Ref<engine::Button> tipsButton;
        engine::Ref<engine::Button> playButton;
        engine::Ref<engine::Button> playByAdButton;
        engine::Ref<engine::GameObject> freeContainer;
        engine::Ref<engine::GameObject> adContainer;
        engine::Ref<engine::GameObject> limitContainer;
        engine::Ref<engine::GameObject> costBase;
    };

    explicit EventView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The card hidden, the tab not clickable, the tips button wired to the tips bubble.
    void Init();
    void ShowView(EventTabType tab);
    void UpdateTab(const EventModel::EventTabData& data);
    void SetSpot(const EventModel::DailySpotData& data);

    engine::Observable<engine::Unit> OnClose() const { return _parts.closeButton->OnClick(); }
    engine::Observable<engine::Unit> OnPlayDailySpot() const { return _parts.playButton->OnClick(); }
    engine::Observable<engine::Unit> OnPlayDailySpotByAd() const { return _parts.playByAdButton->OnClick(); }

protected:
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
