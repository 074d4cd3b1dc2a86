#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/guide/TipsLayer.h"
#include "app/screen/BaseView.h"
#include "app/stack/TouchBlocker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "playerdata/social/ProfileSave.h"
#include "social/friend/FriendMenuCell.h"
#include "social/friend/FriendMenuCellData.h"
#include "social/profile/ProfileHeader.h"

// The friend menu window: the player's own header and user id, the tab bar, the list of the tab or the
// search area with its input and result row, the help tips and the share buttons (which do nothing).
class FriendMenuView : public BaseView {
public:
    // The tab bar, whose buttons bear the tab names.
    static constexpr const char* TabsName = "Tabs";

    struct Parts {
        engine::Ref<ButtonGroup> tab;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<Nimbel::UI::TouchBlocker> touchBlocker;
        engine::Ref<ProfileHeader> profile;
        engine::Ref<engine::Text> userId;
        engine::Ref<TipsLayer> tipsLayer;
        engine::Ref<engine::Button> helpButton;
        engine::Ref<engine::GameObject> searchContainer;
        engine::Ref<engine::Button> search;
        engine::Ref<engine::InputField> input;
        engine::Ref<FriendMenuCell> searchResultCell;
        engine::Ref<engine::Button> line;
        engine::Ref<engine::Button> facebook;
        engine::Ref<engine::Button> twitter;
        engine::Ref<engine::Button> mail;
    };

    explicit FriendMenuView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void Init(const ProfileSave& profile);
    void ChangeTab(const std::string& tabName);
    // The list (reloaded from its first row) when active, the search area when not.
    void SetActiveScroller(bool active);
    void SetSearchResult(const FriendMenuCellData& cellData);
    // Empties the input and hides the result row.
    void HideSearchResult();
    void ShowTips(const std::string& textKey);

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);

    engine::Observable<engine::Unit> OnClose() const { return _parts.touchBlocker->OnClick(); }
    engine::Observable<std::string> OnChangeTab() const { return _parts.tab->OnClick(); }
    // The input's text at a click of the search button.
    engine::Observable<std::string> OnBeginSearch() const { return _onBeginSearch.AsObservable(); }
    engine::Observable<engine::Unit> OnClickHelp() const { return _parts.helpButton->OnClick(); }
    engine::Observable<std::int32_t> OnFollowFoundUser() const {
        return _parts.searchResultCell->OnClickFollow();
    }
    engine::Observable<std::int32_t> OnUnFollowFoundUser() const {
        return _parts.searchResultCell->OnClickUnFollow();
    }

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<std::string> _onBeginSearch;
};
