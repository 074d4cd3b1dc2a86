/*
 * Builds the object trees of the challenge window, its list row and the hint dialog in code, and
 * registers a builder for each under its slot name. Each builder creates the child objects first,
 * gathers pointers to them in a Parts struct and hands that to the component on the root, so the
 * component never searches the tree for its children. The animator controller is registered before
 * the templates, because a row looks it up by name while being built. Object names matter too:
 * tabs are addressed by them.
 */
#include "progression/challenge/ChallengeTemplates.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/toolkit/ProgressBar.h"
#include "app/widgets/ItemIcon.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorControllers.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengeModel.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/challenge/ChallengeTab.h"
#include "progression/challenge/ChallengeTabButton.h"
#include "progression/challenge/ChallengeView.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using Nimbel::UI::UIBuilder;

// Shared by the row and the list panel, so that a row fills the list's width.
constexpr float kRowWidth = 1480;

void Place(GameObject& object, engine::Vector2 position) {
    RectTransform::Ensure(object).SetAnchoredPosition(position);
}

// The image is both the bar's object and its fill. It takes no raycasts, so it does not catch
// taps, and the returned bar belongs to the parent's tree.
ProgressBar& Bar(GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at) {
    engine::Image& fill = UIBuilder::ImagePanel(parent, name, size);
    Place(fill.GetGameObject(), at);
    fill.SetRaycastTarget(false);
    auto& bar = fill.GetGameObject().AddComponent<ProgressBar>();
    bar.SetProgressImage(&fill);
    return bar;
}

// The caller owns the returned root, and the pointers in Parts refer to objects inside that tree.
std::unique_ptr<GameObject> BuildCell(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    // The height is the model's constant, so a row and the model agree on it.
    RectTransform::Ensure(*root).SetSizeDelta({kRowWidth, ChallengeModel::CellHeight});
    ChallengeCell::Parts parts;
    parts.title = &UIBuilder::Label(*root, "Title", {800, 60}, {-180, 45});
    // Lies exactly over the plain title, so only one of the two may be active in a row.
    GameObject& beginner = UIBuilder::Panel(*root, "Beginner", {800, 60}, {-180, 45});
    UIBuilder::LocalizedLabel(beginner, "Mark", {160, 60}, "ui_challenge_beginner");
    parts.beginner = &beginner;
    parts.beginnerTitle = &UIBuilder::Label(beginner, "BeginnerTitle", {640, 60});
    ItemIcon& reward = ItemIcon::Create(*root, "Reward", {140, 140});
    Place(reward.GetGameObject(), {-650, 0});
    parts.reward = &reward;
    parts.progressBar = &Bar(*root, "ProgressBar", {700, 30}, {-230, -25});
    parts.progressCount = &UIBuilder::Label(*root, "ProgressCount", {200, 50}, {220, -25});
    GameObject& remain = UIBuilder::Panel(*root, "RemainTime", {300, 50}, {-230, -70});
    parts.remainTime = &remain;
    parts.remainTimeText = &UIBuilder::Label(remain, "Text", {300, 50});
    // The claim button, the hint button and the received icon share the spot at x 560. The cell
    // has to switch them so that they do not cover each other.
    UIBuilder::ButtonParts receive = UIBuilder::MakeButton(*root, "Receive", {560, 0});
    UIBuilder::Localize(*receive.label, "ui_challenge_receive");
    parts.rewardButton = receive.button;
    UIBuilder::ButtonParts hint = UIBuilder::MakeButton(*root, "Hint", {560, 0}, {120, 90});
    UIBuilder::Localize(*hint.label, "ui_challenge_hint");
    parts.hintButton = hint.button;
    GameObject& got = UIBuilder::ImagePanel(*root, "GetIcon", {160, 160}).GetGameObject();
    Place(got, {560, 0});
    // Hidden until the row plays its received state.
    got.SetActive(false);
    parts.getIcon = &got;
    auto& animator = root->AddComponent<engine::Animator>();
    // Found by name, so Register must have added the controller before the first row is built.
    animator.SetRuntimeAnimatorController(
        engine::AnimatorControllers::Find(ChallengeTemplates::CellController));
    parts.animator = &animator;
    root->AddComponent<ChallengeCell>(std::move(parts));
    return root;
}

// Builds the tabs, the list with its notice, and the close button, then adds the view and the
// presenter to the root.
std::unique_ptr<GameObject> BuildWindow(const std::string& name) {
    auto root = UIBuilder::DialogRoot(name, {1600, 1000});
    GameObject& window = UIBuilder::Window(*root);
    Place(UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_challenge_title").GetGameObject(),
          {0, 450});

    GameObject& tabs = UIBuilder::Panel(window, ChallengeTemplates::TabsName, {1500, 90}, {0, 360});
    struct Tab {
        std::string_view name;
        ChallengeTab::TabType type;
        const char* label;
        float x;
    };
    // The Event tab gets no button, as it has nothing to list. Buttons 460 wide at steps of 500
    // leave gaps of 40, and the outer edges at 730 stay inside the bar's half width of 750.
    const Tab tabList[] = {
        {ChallengeTab::TabNameDaily, ChallengeTab::TabType::Daily, "ui_challenge_tab_daily", -500},
        {ChallengeTab::TabNameWeekly, ChallengeTab::TabType::Weekly, "ui_challenge_tab_weekly", 0},
        {ChallengeTab::TabNameAchievement, ChallengeTab::TabType::Achievement, "ui_challenge_tab_achievement",
         500},
    };
    for (const Tab& tab : tabList) {
        UIBuilder::ButtonParts button =
            UIBuilder::MakeButton(tabs, std::string(tab.name), {tab.x, 0}, {460, 90});
        UIBuilder::Localize(*button.label, tab.label);
        GameObject& object = button.button->GetGameObject();
        engine::Image& normal = UIBuilder::ImagePanel(object, "NormalBase", {460, 90});
        engine::Image& selected = UIBuilder::ImagePanel(object, "SelectedBase", {460, 90});
        // Both bases cover the whole button, so they are kept out of raycasts and leave the taps
        // to it.
        normal.SetRaycastTarget(false);
        selected.SetRaycastTarget(false);
        // A tab starts unselected, with just its normal base showing.
        selected.GetGameObject().SetActive(false);
        object.AddComponent<ChallengeTabButton>(ChallengeTabButton::Parts{&normal, &selected, tab.type});
    }

    ChallengeView::Parts parts;
    parts.tabGroup = &tabs.AddComponent<ButtonGroup>();
    // At the row height of 190 that the tests expect, 760 has room for four rows, spacing aside.
    GameObject& list = UIBuilder::Panel(window, "List", {kRowWidth, 760}, {0, -60});
    parts.scroller = &list.AddComponent<engine::RecycledList>();
    // Centred on the same point as the list, so the notice appears in the middle of the empty
    // area.
    GameObject& empty = UIBuilder::Panel(window, "NoChallenges", {1200, 120}, {0, -60});
    parts.noChallenges = &empty;
    parts.noChallengesText = &UIBuilder::Label(empty, "Text", {1200, 120});
    UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 450}, {120, 90});
    UIBuilder::Localize(*close.label, "ui_close");
    parts.closeButton = close.button;
    // Registered under the name that ChallengeView::RewardSe repeats; the two constants must stay
    // equal for the sound to be recognized by that name.
    parts.rewardSe = engine::AudioClips::Register(ChallengeTemplates::RewardSe, 1);
    root->AddComponent<ChallengeView>(std::move(parts));
    // Added after the view, so the view is already on the root when the presenter arrives.
    root->AddComponent<ChallengePresenter>();
    return root;
}

// Has a progress bar and count like a row, but no claim button: the dialog only explains and
// closes.
std::unique_ptr<GameObject> BuildHintDialog(const std::string& name) {
    auto root = UIBuilder::DialogRoot(name, {1000, 700});
    GameObject& window = UIBuilder::Window(*root);
    ChallengeHintDialog::Parts parts;
    parts.challengeDesc = &UIBuilder::Label(window, "ChallengeDesc", {900, 80}, {0, 260});
    parts.hint = &UIBuilder::Label(window, "Hint", {900, 200}, {0, 100});
    ItemIcon& icon = ItemIcon::Create(window, "ItemIcon", {120, 120});
    Place(icon.GetGameObject(), {-380, -60});
    parts.itemIcon = &icon;
    parts.progressBar = &Bar(window, "ProgressBar", {600, 30}, {60, -40});
    parts.progressCount = &UIBuilder::Label(window, "ProgressCount", {200, 50}, {60, -90});
    UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -260});
    UIBuilder::Localize(*close.label, "ui_close");
    parts.close = close.button;
    root->AddComponent<ChallengeHintDialog>(std::move(parts));
    return root;
}

}  // namespace

void ChallengeTemplates::Register(engine::TemplateRegistry& templates) {
    // There are no transitions between the two states, so the received state is entered only when
    // code plays it. A row starts in the default state.
    engine::AnimatorControllers::Register(std::make_shared<engine::AnimatorController>(
        CellController,
        std::vector<engine::AnimatorState>{{ChallengeCell::DefaultState, 0.1f, false},
                                           {ChallengeCell::ReceiveState, 0.5f, false}},
        std::vector<engine::AnimatorTransition>{}, ChallengeCell::DefaultState));
    const Nimbel::UI::PrefabRegister slots;
    // The lambda holds the name in its own capture, because slots is a local that is gone by the
    // time a window is built.
    templates.Register(slots.ChallengeWindow, [name = slots.ChallengeWindow] { return BuildWindow(name); });
    templates.Register(slots.ChallengeCellPrefab,
                       [name = slots.ChallengeCellPrefab] { return BuildCell(name); });
    templates.Register(slots.ChallengeHintDialog,
                       [name = slots.ChallengeHintDialog] { return BuildHintDialog(name); });
}
