/*
 * Connects the friend menu's view with its model and builds the window. Taps and typed text become
 * model calls, and the model's events come back as view updates. The list works differently: it
 * pulls its rows from the model directly, as its data source. The template is a factory that
 * builds the object tree, gathers pointers to the parts on the way, hands them to the view and
 * then adds the presenter.
 */
#include "social/friend/FriendMenuPresenter.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void FriendMenuPresenter::SubscribeEvent() {
    FriendMenuModel* model = Model();
    FriendMenuView& view = *View();
    // Without a model nothing is connected, not even the close button.
    if (!model) return;
    Subscribe(view.OnClose(), [this] { Hide(); });
    // A tapped tab makes a round trip: the model picks the tab and publishes the name, and the
    // view changes only on that event, subscribed below. A SelectTab call that came from no tap
    // reaches the view the same way.
    Subscribe(view.OnChangeTab(), [model](const std::string& tab) { model->SelectTab(tab); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    // This callback captures a plain pointer and adds no ownership. The delegate above does: its
    // shared_ptr points at the model's list side but shares the count of _baseModel, so it keeps
    // the whole model alive.
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    Subscribe(view.OnBeginSearch(), [model](const std::string& text) { model->BeginSearchFriend(text); });
    Subscribe(view.OnClickHelp(), [model] { model->ShowHelp(); });
    // The number that comes with the event is ignored; the model acts on the player its last
    // successful search found.
    Subscribe(view.OnFollowFoundUser(), [model](std::int32_t) { model->FollowFoundUser(); });
    Subscribe(view.OnUnFollowFoundUser(), [model](std::int32_t) { model->UnFollowFoundUser(); });
    // The event carries a pointer that can be null; the header then stays as it was.
    Subscribe(model->OnInit(), [&view](const ProfileSave* profile) {
        if (profile) view.Init(*profile);
    });
    Subscribe(model->OnChangeTab(), [&view](const std::string& tab) { view.ChangeTab(tab); });
    Subscribe(model->OnActiveScroller(), [&view](bool active) { view.SetActiveScroller(active); });
    Subscribe(model->OnShowHelp(), [&view](const std::string& key) { view.ShowTips(key); });
    Subscribe(model->OnFoundUser(), [&view](const FriendMenuCellData& row) { view.SetSearchResult(row); });
    // Comes after a successful follow or unfollow of the found player, so the button that no
    // longer fits does not stay on show.
    Subscribe(model->OnUpdateFoundUser(), [&view] { view.HideSearchResult(); });
}

void FriendMenuPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    // Serves as the registry key and as the root object's name. The factory takes a copy, because
    // it runs after this function has returned.
    const std::string name = Nimbel::UI::PrefabRegister().FriendMenu;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        const UIBuilder::DimmedParts dimmed = UIBuilder::DimmedDialogContainer(*root, {1700, 1040});
        GameObject& window = *dimmed.window;
        FriendMenuView::Parts parts;
        parts.touchBlocker = dimmed.blocker;
        // The list and the search area first: rows scrolled past the list's edges pass under the tabs.
        GameObject& list = UIBuilder::Panel(window, "List", {FriendMenuCell::Width, 700}, {0, -150});
        parts.scroller = &list.AddComponent<engine::RecycledList>();

        // Has the list's height and position, since the two take turns in the same area.
        GameObject& search = UIBuilder::Panel(window, "SearchContainer", {1400, 700}, {0, -150});
        GameObject& inputObject = UIBuilder::Panel(search, "Input", {700, 100}, {-200, 260});
        inputObject.AddComponent<engine::Image>();
        auto& input = inputObject.AddComponent<engine::InputField>();
        input.SetTextComponent(&UIBuilder::Label(inputObject, "Text", {680, 90}));
        parts.input = &input;
        UIBuilder::ButtonParts searchButton = UIBuilder::MakeButton(search, "Search", {400, 260}, {300, 100});
        UIBuilder::Localize(*searchButton.label, "ui_friend_search_button");
        parts.search = searchButton.button;
        // The height repeats FriendMenuModel::CellHeight, which makes the result a cell of the
        // same size as a list row; change both together.
        GameObject& result = UIBuilder::Panel(search, "Result", {FriendMenuCell::Width, 628}, {0, -100});
        parts.searchResultCell = &FriendMenuCell::Build(result);
        // Starts hidden because the menu opens on a tab that shows the list.
        search.SetActive(false);
        parts.searchContainer = &search;

        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {600, 70}, "ui_friend_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 480});
        ProfileHeader& header = ProfileHeader::Create(window, "Profile");
        engine::RectTransform::Ensure(header.GetGameObject()).SetAnchoredPosition({-420, 380});
        parts.profile = &header;
        engine::Text& idLabel =
            UIBuilder::LocalizedLabel(window, "UserIdLabel", {240, 60}, "ui_friend_user_id");
        engine::RectTransform::Ensure(idLabel.GetGameObject()).SetAnchoredPosition({560, 440});
        parts.userId = &UIBuilder::Label(window, "UserId", {300, 60}, {560, 380});

        GameObject& tabs = UIBuilder::Panel(window, FriendMenuView::TabsName, {1600, 90}, {0, 270});
        struct Tab {
            std::string_view name;
            const char* label;
            float x;
        };
        // The names are the model's constants because SelectTab recognises a tab by its button's
        // name; another spelling here would leave the tab unchanged. The centres are 400 apart and
        // the buttons 380 wide, so the first ends at -410 and the next begins at -390.
        const Tab tabList[] = {
            {FriendMenuModel::TabRecommend, "ui_friend_tab_recommended", -600},
            {FriendMenuModel::TabFollow, "ui_friend_tab_follow", -200},
            {FriendMenuModel::TabFollower, "ui_friend_tab_follower", 200},
            {FriendMenuModel::TabSearch, "ui_friend_tab_search", 600},
        };
        for (const Tab& tab : tabList) {
            UIBuilder::ButtonParts button =
                UIBuilder::MakeButton(tabs, std::string(tab.name), {tab.x, 0}, {380, 90});
            UIBuilder::Localize(*button.label, tab.label);
        }
        parts.tab = &tabs.AddComponent<ButtonGroup>();

        UIBuilder::ButtonParts help = UIBuilder::MakeButton(window, "Help", {780, 480}, {90, 90});
        UIBuilder::Localize(*help.label, "ui_friend_help");
        parts.helpButton = help.button;
        // The share buttons have no behaviour; they stand hidden.
        const char* shares[] = {"Line", "Facebook", "Twitter", "Mail"};
        // Runs parallel to the names above: one index gives a button its name and the part that
        // receives it, so both arrays must keep the same order.
        engine::Ref<engine::Button>* shareParts[] = {&parts.line, &parts.facebook, &parts.twitter,
                                                     &parts.mail};
        for (int i = 0; i < 4; ++i) {
            // The centres are -700, -580, -460 and -340, which leaves 20 between buttons 100 wide.
            UIBuilder::ButtonParts share =
                UIBuilder::MakeButton(window, shares[i], {-700.0f + 120 * i, -480}, {100, 60});
            share.button->GetGameObject().SetActive(false);
            *shareParts[i] = share.button;
        }

        // The tips over the whole window, closed by a tap on the blocker behind the bubble.
        GameObject& tipsObject = UIBuilder::Panel(window, "Tips", {1700, 1040});
        UIBuilder::Stretch(tipsObject);
        GameObject& tipsBack = tipsObject.CreateChild("Blocker");
        UIBuilder::Stretch(tipsBack);
        // Fully transparent, so the window stays visible around the bubble.
        tipsBack.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        auto& tipsBlocker = tipsBack.AddComponent<Nimbel::UI::TouchBlocker>();
        GameObject& bubble = UIBuilder::Panel(tipsObject, "Bubble", {900, 300});
        engine::Text& body = UIBuilder::Label(bubble, "Body", {860, 260});
        parts.tipsLayer = &tipsObject.AddComponent<TipsLayer>(
            TipsLayer::Parts{&tipsBlocker, &bubble.GetTransform(), &body});
        tipsObject.SetActive(false);

        // Moves the parts away, so each of them has to be set before this line.
        root->AddComponent<FriendMenuView>(std::move(parts));
        root->AddComponent<FriendMenuPresenter>();
        return root;
    });
}
