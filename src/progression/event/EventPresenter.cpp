/*
 * Connects the event window's view to its model and builds the window's template. Presses go from
 * the view to the model, and the results come back through the model's streams, so a press handler
 * never changes the card directly. The template builder creates the object tree, collects pointers
 * to its pieces in the view's parts, and adds the view and then the presenter to the root.
 */
#include "progression/event/EventPresenter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorControllers.h"

namespace {

// One name for both registering and finding the controller; the two must agree for the window to
// get its animator states.
constexpr const char* kController = "Progression/EventWindow";

// For objects whose builder call is given a size but no position, such as image panels.
void Place(engine::GameObject& object, engine::Vector2 position) {
    engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
}

}  // namespace

// The subscriptions have to stand before the model's Init runs: it sends the tab data, the init
// signal and the tab change straight away, and a subject does not replay them to a late
// subscriber. Without a model nothing is connected, not even the close button.
void EventPresenter::SubscribeEvent() {
    EventModel* model = Model();
    EventView& view = *View();
    if (!model) return;
    Subscribe(view.OnClose(), [this] { Hide(); });
    Subscribe(view.OnPlayDailySpot(), [model] { model->PlayDailySpot(); });
    Subscribe(view.OnPlayDailySpotByAd(), [model] { model->PlayByAds(); });
    Subscribe(model->OnChangeTab(), [&view](EventTabType tab) { view.ShowView(tab); });
    Subscribe(model->OnShowDailySpot(),
              [&view](const EventModel::DailySpotData& data) { view.SetSpot(data); });
    Subscribe(model->OnInit(), [&view] { view.Init(); });
    Subscribe(model->OnUpdateTab(), [&view](const EventModel::EventTabData& data) { view.UpdateTab(data); });
}

// The animator controller is registered at once, while the object tree is built only when the
// registered function is called, giving each call a tree of its own.
void EventPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    // The transition list is empty, so the window stays in Idle until code plays Show.
    engine::AnimatorControllers::Register(std::make_shared<engine::AnimatorController>(
        kController, std::vector<engine::AnimatorState>{{"Idle", 0.1f, false}, {"Show", 0.3f, false}},
        std::vector<engine::AnimatorTransition>{}, "Idle"));
    const std::string name = Nimbel::UI::PrefabRegister().EventWindow;
    // The name is captured by value because the builder is kept after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = UIBuilder::DialogContainer(*root, {1700, 1000});
        EventView::Parts parts;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Header", {800, 80}, "ui_event_title");
        Place(title.GetGameObject(), {0, 450});
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {770, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;

        UIBuilder::ButtonParts tabButton =
            UIBuilder::MakeButton(window, "DailySpotTab", {-650, 250}, {360, 200});
        EventTab::Parts tab;
        tab.tabButton = tabButton.button;
        engine::Image& banner =
            UIBuilder::ImagePanel(tabButton.button->GetGameObject(), "Banner", {360, 160});
        // The banner lies on the tab button; without this it would take the taps meant for the
        // button.
        banner.SetRaycastTarget(false);
        tab.picture = &banner;
        tab.remainingTime =
            &UIBuilder::Label(tabButton.button->GetGameObject(), "RemainingTime", {360, 40}, {0, -80});
        // The tab component sits on the button's own object, beside the button it refers to.
        parts.tab = &tabButton.button->GetGameObject().AddComponent<EventTab>(std::move(tab));

        GameObject& card = UIBuilder::Panel(window, "DailySpot", {1200, 860}, {220, -40});
        // The animator belongs to the whole window, not to the card, so its states can move the
        // header and the tab too.
        auto& animator = window.AddComponent<engine::Animator>();
        // The lookup works because the controller was registered before this builder could first
        // run.
        animator.SetRuntimeAnimatorController(engine::AnimatorControllers::Find(kController));
        parts.containerAnimator = &animator;
        parts.dailySpotView = &card;
        parts.title = &UIBuilder::Label(card, "Title", {800, 60}, {0, 390});
        parts.spotName = &UIBuilder::Label(card, "SpotName", {800, 60}, {0, 320});
        parts.weekday = &UIBuilder::Label(card, "Weekday", {300, 60}, {-420, 390});
        engine::Image& picture = UIBuilder::ImagePanel(card, "Picture", {800, 300});
        // The picture is only shown, so it is kept from taking taps.
        picture.SetRaycastTarget(false);
        Place(picture.GetGameObject(), {0, 120});
        parts.spotPicture = &picture;

        GameObject& rewards = UIBuilder::Panel(card, "Rewards", {1000, 160}, {0, -110});
        // Both icon lists use the same sizes and margin and differ only in width: 600 for the
        // materials and 300 for the others.
        const ItemIconList::Parts settings{.iconSize = 100, .iconSizeMulti = 80, .margin = 10};
        RewardList::Parts list;
        list.materials = &ItemIconList::Create(rewards, "Materials", {600, 120}, settings);
        list.others = &ItemIconList::Create(rewards, "Others", {300, 120}, settings);
        list.characterIcon = &UIBuilder::ImagePanel(rewards, "CharacterIcon", {80, 80});
        list.characterName = &UIBuilder::Label(rewards, "CharacterName", {300, 40}, {0, -70});
        parts.rewardList = &rewards.AddComponent<RewardList>(std::move(list));

        // The free, video and limit notes share one position on the card, so two of them active
        // together would overlap.
        GameObject& free = UIBuilder::Panel(card, "Free", {400, 60}, {0, -230});
        UIBuilder::LocalizedLabel(free, "Text", {400, 60}, "ui_event_daily_free");
        parts.freeContainer = &free;
        GameObject& ad = UIBuilder::Panel(card, "Ad", {400, 60}, {0, -230});
        parts.adContainer = &ad;
        GameObject& limit = UIBuilder::Panel(card, "Limit", {800, 60}, {0, -230});
        UIBuilder::LocalizedLabel(limit, "Text", {800, 60}, "ui_event_daily_limit");
        parts.limitContainer = &limit;
        // Stands to the left of the play button: its right edge is at -300 + 100 = -200 and the
        // button's left edge at -160, which leaves 40 between them.
        GameObject& costBase = UIBuilder::Panel(card, "CostBase", {200, 60}, {-300, -340});
        parts.costBase = &costBase;
        parts.cost = &UIBuilder::Label(costBase, "Cost", {200, 60});

        UIBuilder::ButtonParts play = UIBuilder::MakeButton(card, "Play", {0, -340}, {320, 90});
        UIBuilder::Localize(*play.label, "ui_event_daily_play");
        parts.playButton = play.button;
        // Has the same place and size as the play button, so the two take turns and only one
        // should be active at a time.
        UIBuilder::ButtonParts playByAd = UIBuilder::MakeButton(card, "PlayByAd", {0, -340}, {320, 90});
        UIBuilder::Localize(*playByAd.label, "ui_event_daily_play_ad");
        parts.playByAdButton = playByAd.button;
        // Until a status fills the card, it offers the play button alone.
        playByAd.button->GetGameObject().SetActive(false);
        ad.SetActive(false);
        limit.SetActive(false);

        UIBuilder::ButtonParts tips = UIBuilder::MakeButton(card, "Tips", {520, 390}, {90, 90});
        UIBuilder::Localize(*tips.label, "ui_event_daily_tips");
        parts.tipsButton = tips.button;
        // The bubble is a child of the card and not of the tips button, so its position is counted
        // from the card.
        GameObject& bubble = UIBuilder::ImagePanel(card, "TipsBubble", {600, 200}).GetGameObject();
        Place(bubble, {250, 250});
        parts.tipsBubble = &bubble;
        parts.tipsText = &UIBuilder::Label(bubble, "Text", {560, 180});

        // Comes after the last part is set, because the parts are moved into the view and this
        // local copy is not to be used again.
        root->AddComponent<EventView>(std::move(parts));
        root->AddComponent<EventPresenter>();
        // The caller takes ownership of the whole tree. The pointers in the parts stay valid, as
        // they point to objects inside it and moving the root's pointer does not move them.
        return root;
    });
}
