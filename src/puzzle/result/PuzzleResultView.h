#pragma once

#include <memory>
#include <vector>

#include "app/guide/UIGuide.h"
#include "app/screen/BaseView.h"
#include "app/text/LocalizeText.h"
#include "app/toolkit/ProgressBar.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/result/ExpProgress.h"
#include "shop/reward/ItemIconList.h"
#include "progression/levelup/LevelupPopup.h"
#include "puzzle/result/ResultServices.h"
#include "store/ItemData.h"

// The result screen's view. From the game's result it prepares the screen, then plays the one sequence
// of a won game, each step after the one before: the spot bar (and the spot's level-up), the experience
// bar (and the player's level-up), the dropped items, the treasure box behind a rewarded video, the
// present to the spot's resident with the friendship bar (and the resident's level-up), and last the OK
// button. Whatever else goes wrong on the way, the OK button comes, so that no player is held here. The
// bars' fills and the popups' rewards come from ResultRules; what the player chose and earned goes out on
// its streams to the model, which counts and stores it.
class PuzzleResultView final : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> okButton;
        engine::Ref<engine::Image> okImage;
        engine::Ref<engine::Text> spotTitle;
        engine::Ref<ExpProgress> spotProgress;
        engine::Ref<ExpProgress> userExpProgress;
        engine::Ref<ItemIconList> itemIconList;
        engine::Ref<ProgressBar> friendshipProgress;
        engine::Ref<LocalizeText> friendshipText;
        engine::Ref<engine::Image> charaImage;
        engine::Ref<engine::CanvasGroup> friendCanvasGroup;
        engine::Ref<engine::GameObject> presentEffect;
        engine::Ref<engine::GameObject> presentEffectFinish;
        engine::Ref<UIGuide> guide;
        std::shared_ptr<const engine::AudioClip> resultBgm;
        engine::Ref<engine::AudioSource> showItem;
        engine::Ref<engine::AudioSource> levelup;
        engine::Ref<engine::AudioSource> openTreasure;
        engine::Ref<engine::AudioSource> confirmTreasure;
        engine::Ref<engine::AudioSource> friendShip;
    };

    PuzzleResultView() = default;
    explicit PuzzleResultView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Portrait, spot title, hidden bars and OK, the video fetched ahead, the result music.
    void Init(const PuzzleResult& result);
    // Starts the sequence, once, without waiting for it; the view runs it, so it ends with the screen.
    void StartResult(std::shared_ptr<PuzzleResult> result);
    engine::Task<void> ResultAnimation(std::shared_ptr<PuzzleResult> result);
    // The flight of the present from the icon to the friendship bar.
    engine::Task<void> PresentEffect(engine::Transform& iconFrom, engine::Transform& iconTo);
    // OK once it is shown; nothing before.
    void OnBackKey();

    // The player chose to open the box, before its video plays (the choice counts whatever the video does).
    engine::Observable<engine::Unit> OnTreasureAccepted() const { return _onTreasureAccepted.AsObservable(); }
    // The treasure, once its video has earned it.
    engine::Observable<ItemData> OnOpenTreasure() const { return _onOpenTreasure.AsObservable(); }
    engine::Observable<engine::Unit> OnOk() const;

protected:
    void OnDestroy() override;

private:
    engine::Task<void> SpotBar(const PuzzleResult& result);
    engine::Task<void> ExperienceBar(const PuzzleResult& result);
    engine::Task<void> DroppedItems(const PuzzleResult& result);
    engine::Task<void> Treasure(const PuzzleResult& result);
    engine::Task<void> Present(const PuzzleResult& result);
    engine::Task<void> ShowOk();
    static void Play(const engine::Ref<engine::AudioSource>& source);

    Parts _parts;
    engine::Subject<engine::Unit> _onTreasureAccepted;
    engine::Subject<ItemData> _onOpenTreasure;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
    std::unique_ptr<puzzle::IRewardMovie> _rewardMoviePlayer;
    bool _started = false;
};
