#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/screen/BaseView.h"
#include "app/widgets/IconImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "town/skin/LocationSkinContentView.h"
#include "town/storeroom/StoreRoomModel.h"

// The store room window: the tab bar, the grid of the open tab or its empty panel, the detail of the cell
// in focus (a deco's icon, name, stock and size, or a location's look) and the place button.
class StoreRoomView : public BaseView {
public:
    // The tab bar, whose buttons bear the tab names.
    static constexpr const char* TabsName = "Tabs";

    struct Parts {
        engine::Ref<ButtonGroup> tabGroup;
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> placeButton;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::GameObject> deco;
        engine::Ref<LocationSkinContentView> location;
        engine::Ref<engine::GameObject> information;
        engine::Ref<engine::GameObject> empty;
        engine::Ref<engine::Text> emptyText;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> count;
        engine::Ref<engine::Text> size;
        engine::Ref<engine::Text> bonus;
        engine::Ref<engine::GameObject> container;
        engine::Ref<IconImage> decoImage;
    };

    explicit StoreRoomView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void TabChanged(const StoreRoomModel::TabData& tab);
    // None hides the detail.
    void SelectDeco(const std::optional<StoreRoomModel::StoreRoomData>& data);
    void SelectLocationSkin(const std::optional<LocationSkinCellData>& data);

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<std::string> OnClickTab() const { return _parts.tabGroup->OnClick(); }
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.close->OnClick(); }
    engine::Observable<engine::Unit> OnClickPlace() const { return _parts.placeButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickChangeSkin() const { return _parts.location->OnChangeSkin(); }

private:
    Parts _parts;
};
