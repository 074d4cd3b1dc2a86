#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/widgets/IconImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/quest/QuestCellData.h"

// One requested-item slot of a quest row: the item's icon and "held / required", the seek button while
// the player is short of it and the held mark once they are not; or the empty variant for a slot the
// quest does not use.
class RequestCell final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::GameObject> normalCell;
        engine::Ref<engine::GameObject> emptyCell;
        engine::Ref<IconImage> icon;
        engine::Ref<engine::Text> amount;
        engine::Ref<engine::Button> seekButton;
        engine::Ref<engine::GameObject> enough;
    };

    explicit RequestCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const QuestItemData& data);
    void SetAsEmptyCell();
    bool HasEnoughItem() const { return _hasEnoughItem; }
    // The requested item's id, on a click of the seek button.
    engine::Observable<std::int32_t> OnClickSeek() const { return _onClickSeek.AsObservable(); }

    // "held / required", the held count tinted when it falls short.
    static std::string AmountText(std::int32_t held, std::int32_t required);

    // A slot under the parent, at that position.
    static RequestCell& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 position);

protected:
    void Awake() override;

private:
    Parts _parts;
    std::int32_t _itemId = 0;
    bool _hasEnoughItem = false;
    engine::Subject<std::int32_t> _onClickSeek;
};
