#pragma once

#include <cstdint>
#include <utility>

#include "app/grid/SelectableCell.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/friend/FriendMenuCellData.h"
#include "social/profile/PlayerIcon.h"

// One player of the friend menu: icon, level and name, the follow button while not followed and the
// unfollow button while followed, and the mutual mark when both follow each other. A tap on the row
// selects it (OnSelectCell).
class FriendMenuCell final : public ScreenComponentOn<SelectableCell> {
public:
    struct Parts {
        engine::Ref<engine::Text> level;
        engine::Ref<engine::Text> userName;
        engine::Ref<engine::GameObject> trunkMark;
        engine::Ref<engine::Button> followButton;
        engine::Ref<engine::Button> unFollowButton;
        engine::Ref<engine::Image> followEachMark;
        engine::Ref<PlayerIcon> playerIcon;
    };

    static constexpr float Width = 1400;

    explicit FriendMenuCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const FriendMenuCellData& cellData);
    // The cell's data index on a click of the follow or unfollow button.
    engine::Observable<std::int32_t> OnClickFollow() const { return _onClickFollow.AsObservable(); }
    engine::Observable<std::int32_t> OnClickUnFollow() const { return _onClickUnFollow.AsObservable(); }

    // The row's parts under the object, as the row template and the menu's search result build them.
    static FriendMenuCell& Build(engine::GameObject& object);
    // The row's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<std::int32_t> _onClickFollow;
    engine::Subject<std::int32_t> _onClickUnFollow;
};
