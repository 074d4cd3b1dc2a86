#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "progression/levelup/LevelupReward.h"
#include "progression/levelup/LevelupRewardData.h"
#include "progression/levelup/LevelupText.h"

// The popup that tells of a new level of a spot, of the player or of a resident's friendship: a title,
// a picture, the old and the new level and as many reward rows as its template holds, closed by OK or
// the back key. Each entry point pushes its template, awaits the answer (Ok) and pops it; the wait ends
// as cancelled when the popup is destroyed first (a cleared stack).
class LevelupPopup final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Image> mainImage;
        engine::Ref<LevelupText> levelText;
        std::vector<engine::Ref<LevelupReward>> rewards;
        engine::Ref<engine::Button> okButton;
    };

    // How many reward rows each of the three templates holds.
    static constexpr int RewardRows = 3;

    LevelupPopup() = default;
    explicit LevelupPopup(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The spot's popup, its picture the spot icon of resourceId; its row is the item the new level starts
    // to drop, when there is one.
    static engine::Task<UIDialogResult> ShowStageLevelUpAsync(int32_t spotId, int32_t from, int32_t to,
                                                              int32_t resourceId);
    // The player's popup, with the template's picture.
    static engine::Task<UIDialogResult> ShowPlayerLevelUpAsync(int32_t from, int32_t to,
                                                               std::vector<LevelupRewardData> rewards);
    // The resident's popup, its picture the resident's stand.
    static engine::Task<UIDialogResult> ShowCharacterLevelUpAsync(int32_t characterId,
                                                                  std::vector<LevelupRewardData> rewards,
                                                                  int32_t from, int32_t to);

    // Row i shows entry i; rows beyond the list stay hidden, entries beyond the rows are not shown.
    void SetRewards(const std::vector<LevelupRewardData>& rewards);
    void SetRewards(const LevelupRewardData& reward) { SetRewards(std::vector<LevelupRewardData>{reward}); }
    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    // From a bundle, without language versions; a picture the bundle lacks leaves the template's.
    void SetSprite(const std::string& bundleName, const std::string& spriteName);
    void SetTitle(const std::string& title, int32_t from, int32_t to);

    const std::vector<LevelupRewardData>& Rewards() const { return _rewards; }
    int32_t From() const { return _from; }
    int32_t To() const { return _to; }

    void OnBackKey() override { Answer(UIDialogResult::Ok); }

    // The three popups' templates under their slots of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    std::vector<LevelupRewardData> _rewards;
    int32_t _from = 0;
    int32_t _to = 0;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
