#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/guide/UIGuide.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "progression/quest/QuestCellData.h"
#include "progression/quest/RequestCell.h"
#include "shop/reward/ItemIcon.h"

// One row of the quest list: the quest's resident and title, its new mark, its reward (an item, or the
// spot it releases), its requested items in the template's slots and the receive button, clickable once
// every shown item is held in full.
class QuestCell final : public ScreenComponentOn<engine::ListCell> {
public:
    struct Parts {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::GameObject> newMark;
        engine::Ref<engine::Text> title;
        engine::Ref<ItemIcon> itemReward;
        engine::Ref<engine::GameObject> spotReward;
        engine::Ref<engine::Image> spotIcon;
        engine::Ref<engine::Button> receiveButton;
        std::vector<engine::Ref<RequestCell>> requestCells;
    };

    static constexpr float Width = 1480;
    static constexpr int SlotCount = 4;

    explicit QuestCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const QuestCellData& data);
    std::int32_t QuestId() const { return _questId; }
    // The row's quest id, on a click of the receive button.
    engine::Observable<std::int32_t> OnClickReceive() const { return _onClickReceive.AsObservable(); }
    // A requested item's id, on a click of its slot's seek button.
    engine::Observable<std::int32_t> OnSeekMaterial() const { return _onSeekMaterial.AsObservable(); }
    // The tutorial's arrow at the receive button (made under the cell the first time), or hidden.
    void ShowGuide(bool show);
    UIGuide* Guide() const { return _uiGuide.Get(); }

    // The row's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    std::int32_t _questId = 0;
    engine::Subject<std::int32_t> _onClickReceive;
    engine::Subject<std::int32_t> _onSeekMaterial;
    engine::Ref<UIGuide> _uiGuide;
};
