#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/screen/BaseView.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ProgressBar.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "progression/friendship/CharacterRewardModel.h"

// The friendship dialog's view: the resident's stand, level and present progress, and the list of its
// rewards, whose data source it is. It forwards the close button and a tap around the window.
class CharacterRewardView final : public BaseView, public engine::IListDataSource {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<Nimbel::UI::TouchBlocker> blocker;
        engine::Ref<engine::RecycledList> list;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::Text> progressText;
        engine::Ref<ProgressBar> progressBar;
        engine::Ref<engine::Image> stand;
    };

    CharacterRewardView() = default;
    explicit CharacterRewardView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClose() const;
    // A tap on the dimmed area around the window; never, without one.
    engine::Observable<engine::Unit> OnBlockerTap() const;

    void Show(const CharacterRewardState& state);
    const std::vector<CharacterRewardCellData>& Cells() const { return _cells; }

    int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, int32_t dataIndex, int32_t cellIndex) override;

protected:
    void Awake() override;
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    std::vector<CharacterRewardCellData> _cells;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
