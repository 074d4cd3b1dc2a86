#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "shop/inventory/InventoryModel.h"

// The inventory window: the tab bar, the booster list, the material grid, the empty-tab notice and the
// close button.
class InventoryView : public BaseView {
public:
    // The tab bar, whose buttons bear the tab names.
    static constexpr const char* TabsName = "Tabs";

    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<ButtonGroup> tabGroup;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::RecycledList> scrollerMulti;
        engine::Ref<engine::GameObject> emptyContents;
    };

    explicit InventoryView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Marks the tab and shows its list, its grid or, for an empty tab, the notice.
    void ChangeTab(const InventoryModel::InventoryData& data);

    engine::RecycledList* Scroller() const { return _parts.scroller.Get(); }
    engine::RecycledList* ScrollerMulti() const { return _parts.scrollerMulti.Get(); }
    engine::Observable<std::string> OnClickTab() const { return _parts.tabGroup->OnClick(); }
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.close->OnClick(); }

private:
    Parts _parts;
};
