#pragma once

#include <memory>
#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "town/skin/LocationSkinCellData.h"
#include "town/skin/LocationSkinContentView.h"

// The skin picker: the grid of a location's looks, the detail of the one in focus and the close button.
class LocationSkinView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<LocationSkinContentView> contentView;
        engine::Ref<engine::Button> closeButton;
    };

    explicit LocationSkinView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The detail of the look in focus; the first one also draws the grid.
    void SelectSkin(const LocationSkinCellData& data);
    // The detail of the new current look, and the grid drawn again from its start.
    void ChangeSkin(const LocationSkinCellData& data);

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.closeButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickChange() const { return _parts.contentView->OnChangeSkin(); }

private:
    Parts _parts;
    bool _loaded = false;
};
