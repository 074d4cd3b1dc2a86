#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/screen/BaseView.h"
#include "app/text/LocalizeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "masterdata/ShopMaster.h"

class ShopModel;

// The shop window: its tab bar (each button named by its tab), the list of the list tabs, the heart
// refill panel of the Heart tab, and the close and legal-notice buttons.
class ShopView : public BaseView {
public:
    static constexpr const char* TabsName = "Tabs";
    // The dark cover over a tab that cannot be chosen.
    static constexpr const char* DisableName = "Disable";

    struct Parts {
        engine::Ref<ButtonGroup> tabGroup;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::Button> noteButton;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::GameObject> heartLayer;
        engine::Ref<LocalizeText> heartCostText;
        engine::Ref<LocalizeText> heartRecoverText;
        engine::Ref<engine::Button> heartRecoverButton;
    };

    explicit ShopView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Fills the heart panel's cost and refill and covers the disabled tabs, which stay clickable.
    void Init(const ShopModel& model);
    // Marks the tab; the Heart tab shows the heart panel, any other the list, reloaded.
    void SwitchTab(const std::string& tabName);

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<ShopType> OnClickTab() const;
    engine::Observable<engine::Unit> OnClickClose() const;
    engine::Observable<engine::Unit> OnClickNote() const;
    engine::Observable<engine::Unit> OnClickHeartRecover() const;

private:
    Parts _parts;
};
