/*
 * Builds the friend menu's row and shows one player's data in it. Build lays out the children and
 * hands them to the component, Awake turns button clicks into events carrying the row's index, and
 * SetData refills the same object whenever the row is given another player. The cell sends no
 * request itself; whoever subscribes to its events acts on the index.
 */
#include "social/friend/FriendMenuCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "engine/ui/RectTransform.h"
#include "social/friend/FriendMenuModel.h"

// The base class's Awake runs first, then the row's own buttons are subscribed. DataIndex() is
// read at the moment of the click, so a reused cell reports the row it shows now and not the one
// it was created for.
void FriendMenuCell::Awake() {
    SelectableCell::Awake();
    if (engine::Button* button = _parts.followButton.Get())
        Subscribe(button->OnClick(), [this] { _onClickFollow.OnNext(DataIndex()); });
    if (engine::Button* button = _parts.unFollowButton.Get())
        Subscribe(button->OnClick(), [this] { _onClickUnFollow.OnNext(DataIndex()); });
}

// Null data leaves the cell showing what it had before. Otherwise the follow state is set both
// ways on each call, since a reused cell may still carry the last player's buttons and mark.
void FriendMenuCell::SetData(const FriendMenuCellData& cellData) {
    if (!cellData.Data) return;
    const FriendData& data = *cellData.Data;
    if (engine::Text* text = _parts.level.Get()) text->SetText(Word::Lv(data.UserLevel));
    if (engine::Text* text = _parts.userName.Get()) text->SetText(data.UserName);
    if (PlayerIcon* icon = _parts.playerIcon.Get()) icon->SetIcon(data.Icon);
    if (engine::Image* mark = _parts.followEachMark.Get())
        mark->GetGameObject().SetActive(cellData.IsFollowing && cellData.IsFollowedBy);
    if (engine::Button* button = _parts.followButton.Get())
        button->GetGameObject().SetActive(!cellData.IsFollowing);
    if (engine::Button* button = _parts.unFollowButton.Get())
        button->GetGameObject().SetActive(cellData.IsFollowing);
}

// Follow and unfollow share the position {520, 0} and the same size; SetData leaves exactly one of
// them active, so they never show together once it has run with data.
FriendMenuCell& FriendMenuCell::Build(engine::GameObject& object) {
    using Nimbel::UI::UIBuilder;
    engine::RectTransform::Ensure(object).SetSizeDelta({Width, FriendMenuModel::CellHeight});
    // The whole row is its touch area; the buttons and the icon lie over it.
    engine::Image& touch = UIBuilder::ImagePanel(object, "TouchArea", {Width, FriendMenuModel::CellHeight});
    auto& touchArea = touch.GetGameObject().AddComponent<engine::Button>();
    touchArea.SetTargetGraphic(&touch);
    Parts parts;
    PlayerIcon& icon = PlayerIcon::Create(object, "PlayerIcon", 360);
    engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-480, 0});
    parts.playerIcon = &icon;
    parts.level = &UIBuilder::Label(object, "Level", {300, 80}, {-120, 120});
    parts.userName = &UIBuilder::Label(object, "UserName", {600, 100}, {0, 0});
    engine::GameObject& trunk = UIBuilder::ImagePanel(object, "TrunkMark", {120, 120}).GetGameObject();
    engine::RectTransform::Ensure(trunk).SetAnchoredPosition({260, 160});
    // Starts hidden, and SetData does not change it.
    trunk.SetActive(false);
    parts.trunkMark = &trunk;
    engine::Image& mutual = UIBuilder::ImagePanel(object, "FollowEachMark", {240, 80});
    engine::RectTransform::Ensure(mutual.GetGameObject()).SetAnchoredPosition({200, -160});
    UIBuilder::LocalizedLabel(mutual.GetGameObject(), "Text", {240, 80}, "ui_friend_mutual");
    parts.followEachMark = &mutual;
    UIBuilder::ButtonParts follow = UIBuilder::MakeButton(object, "Follow", {520, 0}, {300, 120});
    UIBuilder::Localize(*follow.label, "ui_friend_follow_button");
    UIBuilder::ButtonParts unfollow = UIBuilder::MakeButton(object, "UnFollow", {520, 0}, {300, 120});
    UIBuilder::Localize(*unfollow.label, "ui_friend_unfollow_button");
    parts.followButton = follow.button;
    parts.unFollowButton = unfollow.button;
    FriendMenuCell& cell = object.AddComponent<FriendMenuCell>(std::move(parts));
    // Makes the full-row button the one that selects the cell, apart from the follow buttons' own
    // clicks.
    cell.SetTouchArea(&touchArea);
    return cell;
}

void FriendMenuCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().FriendMenuCellPrefab;
    // The factory runs after this function has returned, so it captures the name by value.
    templates.Register(name, [name] {
        auto root = std::make_unique<engine::GameObject>(name);
        Build(*root);
        return root;
    });
}
