/*
 * Builds a centred row of reward icons and plays the opening and closing of treasure boxes in it.
 * The list instantiates an icon from the registered template, fills it and then lays out the whole
 * row again, so RegisterTemplate has to run before the first icon is added. An icon carries its
 * picture, count and box image all the time and switches between them by activating their objects.
 * A treasure starts with only the box visible; AsyncOpenTreasure swaps it for the item, and
 * AsyncCloseTreasure fades the icon out.
 */
#include "puzzle/result/ItemIconList.h"

#include <stdexcept>

#include "app/screen/UIBuilder.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorController.h"
#include "puzzle/result/ResultFade.h"

namespace {

// Keeps the revealed item on view before AsyncOpenTreasure completes, so a caller that awaits it
// and goes straight on does not cut the reveal short.
constexpr float OpenedWaitSeconds = 0.5f;
constexpr float CloseFadeSeconds = 0.5f;

// Closed until the opening plays once and holds its last frame.
std::shared_ptr<const engine::AnimatorController> TreasureController() {
    // Built on the first call and shared by the icons. The transition list is empty, so the
    // opening starts only when AsyncOpenTreasure plays it by name.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        "Puzzle/TreasureBoxIcon",
        std::vector<engine::AnimatorState>{{"Closed", 1, true}, {DropItemListIcon::OpenTreasureState, 0.6f}},
        std::vector<engine::AnimatorTransition>{});
    return controller;
}

}  // namespace

void DropItemListIcon::SetItem(const ItemData& item, bool showCount) {
    _item = item;
    if (IconImage* icon = _parts.itemIcon.Get()) icon->Replace(item.Type, item.Id);
    if (engine::Text* count = _parts.count.Get()) {
        count->GetGameObject().SetActive(showCount);
        count->SetText(Word::ItemCount(item.Count));
    }
    if (engine::Image* box = _parts.treasureBox.Get()) box->GetGameObject().SetActive(false);
}

void DropItemListIcon::SetTreasure(const ItemData& item) {
    // Fills the picture and the count although both are hidden below, so opening only has to
    // activate them. It has to come first: SetItem turns the count on and the box off, the reverse
    // of a closed treasure.
    SetItem(item, true);
    _treasure = true;
    if (IconImage* icon = _parts.itemIcon.Get()) icon->GetGameObject().SetActive(false);
    if (engine::Text* count = _parts.count.Get()) count->GetGameObject().SetActive(false);
    if (engine::Image* box = _parts.treasureBox.Get()) {
        box->GetGameObject().SetActive(true);
        if (IconManager* icons = IconManager::Instance()) box->SetSprite(icons->GetTreasureIcon());
    }
}

engine::Task<void> DropItemListIcon::FadeIn(float duration) {
    engine::CanvasGroup* group = _parts.canvasGroup.Get();
    if (!group) co_return;
    // A fade still running on this group would go on writing its alpha against the new one, so it
    // is ended before the alpha is reset.
    engine::Tween::KillAll(group);
    group->SetAlpha(0);
    // Tied to the icon's own destruction, unlike the treasure tasks, which stop on the caller's
    // token.
    co_await puzzle::FadeTo(*group, 1, duration).WithCancellation(DestroyCancellationToken());
}

engine::Task<void> DropItemListIcon::AsyncOpenTreasure(engine::CancellationToken token) {
    engine::Animator* animator = _parts.animator.Get();
    if (animator) {
        // The template leaves the animator disabled, so it has to be enabled for the opening to
        // play. Without an animator the swap below happens at once.
        animator->SetEnabled(true);
        animator->Play(OpenTreasureState);
        // A frame passes between Play and the finished check, so the check is made on an animator
        // that has had a chance to enter the opening state.
        co_await engine::NextFrame(token);
        const Nimbel::UI::WaitUntilAnimationFinished finished(*animator);
        co_await engine::WaitUntil(finished, token);
    }
    // The opened box shows what it held.
    if (engine::Image* box = _parts.treasureBox.Get()) box->GetGameObject().SetActive(false);
    if (IconImage* icon = _parts.itemIcon.Get()) icon->GetGameObject().SetActive(true);
    if (engine::Text* count = _parts.count.Get()) count->GetGameObject().SetActive(true);
    co_await engine::Delay(OpenedWaitSeconds, token);
}

engine::Task<void> DropItemListIcon::AsyncCloseTreasure(engine::CancellationToken token) {
    // Only the picture goes at once; whatever else the icon shows, box or count, leaves with the
    // group's fade.
    if (IconImage* icon = _parts.itemIcon.Get()) icon->GetGameObject().SetActive(false);
    engine::CanvasGroup* group = _parts.canvasGroup.Get();
    if (!group) co_return;
    co_await puzzle::FadeTo(*group, 0, CloseFadeSeconds).WithCancellation(token);
}

void DropItemListIcon::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<engine::GameObject>(Template);
        engine::RectTransform::Ensure(*root).SetSizeDelta({160, 160});
        Parts parts;
        parts.canvasGroup = &root->AddComponent<engine::CanvasGroup>();
        engine::Image& icon = UIBuilder::ImagePanel(*root, "Icon", {140, 140});
        icon.SetRaycastTarget(false);
        parts.itemIcon = &icon.GetGameObject().AddComponent<IconImage>();
        parts.treasureBox = &UIBuilder::ImagePanel(*root, "TreasureBox", {150, 150});
        parts.treasureBox->SetRaycastTarget(false);
        parts.count = &UIBuilder::Label(*root, "Count", {160, 50});
        engine::RectTransform::Of(parts.count->GetGameObject())->SetAnchoredPosition({0, -70});
        engine::Animator& animator = root->AddComponent<engine::Animator>();
        animator.SetRuntimeAnimatorController(TreasureController());
        // Plain items and presents use this template too, so the animator stays off until a
        // treasure opens.
        animator.SetEnabled(false);
        parts.animator = &animator;
        root->AddComponent<DropItemListIcon>(std::move(parts));
        return root;
    });
}

// Falls back to the list's own object when no container is set. The icon comes back unfilled and
// unplaced, so each caller sets its content and then calls Layout. A failed instantiation throws
// before anything is recorded and leaves the row as it was.
DropItemListIcon& ItemIconList::MakeIcon() {
    engine::Transform* parent = _parts.container.Get();
    if (!parent) parent = &GetGameObject().GetTransform();
    auto* icon = engine::Engine::Instance().Instantiate<DropItemListIcon>(DropItemListIcon::Template, parent);
    if (!icon) throw std::logic_error("the icon template is not registered");
    _icons.emplace_back(icon);
    return *icon;
}

DropItemListIcon& ItemIconList::AddItem(const ItemData& item) {
    DropItemListIcon& icon = MakeIcon();
    icon.SetItem(item, !_parts.hideCount);
    Layout();
    return icon;
}

void ItemIconList::AddItemList(const std::vector<ItemData>& items) {
    for (const ItemData& item : items) AddItem(item);
}

DropItemListIcon& ItemIconList::AddPresent() {
    DropItemListIcon& icon = MakeIcon();
    icon.SetItem(ItemData(ItemType::Present, 0, 1), false);
    Layout();
    return icon;
}

DropItemListIcon& ItemIconList::AddTreasure(const ItemData& item) {
    DropItemListIcon& icon = MakeIcon();
    icon.SetTreasure(item);
    Layout();
    return icon;
}

// Drops the newest entry and centres the rest again. The check matters because pop_back on an
// empty vector is undefined.
void ItemIconList::RemoveLast() {
    if (_icons.empty()) return;
    _icons.pop_back();
    Layout();
}

// Icons destroyed elsewhere keep their entry in _icons but are skipped here, so an index into this
// result need not match one into _icons.
std::vector<DropItemListIcon*> ItemIconList::Icons() const {
    std::vector<DropItemListIcon*> icons;
    for (const auto& icon : _icons) {
        if (DropItemListIcon* live = icon.Get()) icons.push_back(live);
    }
    return icons;
}

void ItemIconList::Layout() {
    const std::vector<DropItemListIcon*> icons = Icons();
    // Half the row's width to the left of the centre: three icons at a spacing of 180 start at
    // -180 and stand at -180, 0 and 180, and a single icon stands at 0. The size is unsigned, so
    // an empty row needs its own case, or subtracting 1 would wrap to a huge number.
    const float first = -0.5f * _parts.spacing * static_cast<float>(icons.size() > 0 ? icons.size() - 1 : 0);
    for (size_t i = 0; i < icons.size(); ++i) {
        if (auto* rect = engine::RectTransform::Of(icons[i]->GetGameObject()))
            rect->SetAnchoredPosition({first + _parts.spacing * static_cast<float>(i), 0});
    }
}
