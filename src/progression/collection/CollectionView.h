#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "progression/collection/CollectionCellData.h"
#include "progression/collection/CollectionCharacter.h"
#include "progression/collection/CollectionDeco.h"
#include "progression/collection/CollectionLocation.h"
#include "progression/collection/CollectionPuzzleItem.h"

// The collection book: the tab bar, the grid of the current catalogue and the detail pane of its tab.
class CollectionView : public BaseView {
public:
    // The tab bar, whose buttons bear the tab names.
    static constexpr const char* TabsName = "Tabs";

    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<ButtonGroup> tabGroup;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<CollectionPuzzleItem> puzzleItem;
        engine::Ref<CollectionCharacter> character;
        engine::Ref<CollectionLocation> location;
        engine::Ref<CollectionDeco> deco;
    };

    explicit CollectionView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Marks the tab, shows its pane alone and reloads the grid.
    void ChangeTab(const std::string& tabName);
    void SelectPuzzleItem(const CollectionCellData::PuzzleItem& data);
    void SelectDeco(const CollectionCellData::Deco& data);
    void SelectLocation(const CollectionCellData::Location& data);
    void SelectCharacter(const CollectionCellData::Character& data);

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.closeButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickCharacterInfo() const { return _parts.character->OnClickInfo(); }
    // The names of the pressed tabs.
    engine::Observable<std::string> OnChangeTab() const { return _parts.tabGroup->OnClick(); }

private:
    Parts _parts;
};
