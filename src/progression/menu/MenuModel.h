#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "progression/menu/MenuView.h"

// The home menu's rules: what each entry opens, and the music and sound switches, which store full or no
// volume in the settings and apply it at once. The windows it opens stand over the menu; the inventory,
// the profile and the collection book hide it while they are open.
class MenuModel : public BaseModel {
public:
    // The switches' values (music on, sound on), once at the start.
    engine::Observable<std::pair<bool, bool>> OnInit() const { return _onInit.AsObservable(); }
    // The menu's answer for the opener: 1, the friend menu.
    engine::Observable<std::int32_t> OnOpenFriend() const { return _onOpenFriend.AsObservable(); }
    // Whether the menu is to hide (true) or show again (false) around a window it opened.
    engine::Observable<bool> OnCoverMenu() const { return _onCoverMenu.AsObservable(); }

    void Init() override;
    void ClickMenu(MenuView::MenuType type);
    void ChangeBgmValue(bool on);
    void ChangeSeValue(bool on);
    // Asks the server for the paid and free rubies and shows them; returns at once.
    void RequestRubyDetail();
    engine::Task<void> AsyncRequestRubyDetail();

private:
    // Pushes a window that hides the menu until it has left the stack.
    template <class Open>
    void Cover(Open&& open);

    engine::Subject<std::pair<bool, bool>> _onInit;
    engine::Subject<std::int32_t> _onOpenFriend;
    engine::Subject<bool> _onCoverMenu;
};
