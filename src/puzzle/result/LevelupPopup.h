#pragma once

#include <cstdint>
#include <memory>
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
#include "store/ItemData.h"

// One entry of a level-up popup.
class LevelupRewardData {
public:
    enum class RewardType : int32_t {
        GetItem = 0,
        UnlockItem = 1,
        RecoverHeart = 2,
        HeartMax = 3,
        CharacterEmote = 4,
        CharacterProfile = 5,
        CharacterMap = 6
    };

    LevelupRewardData() = default;
    LevelupRewardData(RewardType type, ItemData item) : Type(type), Item(item) {}

    RewardType Type = RewardType::GetItem;
    ItemData Item;

    bool operator==(const LevelupRewardData&) const = default;
};

// The popup that tells of a new level of a spot, of the player or of a resident's friendship: a title, a
// picture, the levels from and to, and what the level brings, closed by OK or the back key. The player's
// progression screens will bring the full popups; this is what the result screen opens of them.
class LevelupPopup final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> levels;
        engine::Ref<engine::Image> picture;
        engine::Ref<engine::Transform> rewards;
        engine::Ref<engine::Button> okButton;
    };

    LevelupPopup() = default;
    explicit LevelupPopup(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The spot's popup; its reward is the item that the new level starts to drop, when there is one.
    static engine::Task<UIDialogResult> ShowStageLevelUpAsync(int32_t spotId, int32_t from, int32_t to,
                                                              int32_t resourceId);
    static engine::Task<UIDialogResult> ShowPlayerLevelUpAsync(int32_t from, int32_t to,
                                                               std::vector<LevelupRewardData> rewards);
    // The resident's standing portrait from the "character_stand" bundle.
    static engine::Task<UIDialogResult> ShowCharacterLevelUpAsync(int32_t characterId,
                                                                  std::vector<LevelupRewardData> rewards,
                                                                  int32_t from, int32_t to);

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
    void Fill(std::string title, int32_t from, int32_t to, std::vector<LevelupRewardData> rewards);

    Parts _parts;
    std::vector<LevelupRewardData> _rewards;
    int32_t _from = 0;
    int32_t _to = 0;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
