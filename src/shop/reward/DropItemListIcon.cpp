/*
 * Shows an item or a treasure box in one list cell and runs its opening and its fades as tasks.
 * SetItem and SetTreasure fill the same ItemIcon; a treasure merely hides it and shows the box,
 * and AsyncOpenTreasure later swaps the two. FadeIn, FadeOut and AsyncCloseTreasure all go through
 * Fade. They share the opacity of one CanvasGroup with Hide, so whichever comes last stops the
 * tween before it.
 */
#include "shop/reward/DropItemListIcon.h"

#include <memory>
#include <vector>

#include "app/screen/UIBuilder.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "assets/IconManager.h"
#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorController.h"

namespace {

constexpr float OpenedWaitSeconds = 0.5f;
constexpr float CloseFadeSeconds = 0.5f;
constexpr float CellSize = 160;

// Closed until the opening plays once and holds its last frame.
std::shared_ptr<const engine::AnimatorController> TreasureController() {
    // Built at the first call and then shared by the cells. It has no transitions, so the opening
    // starts only when Play asks for it.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        "Shop/TreasureBoxIcon",
        std::vector<engine::AnimatorState>{{"Closed", 1, true}, {DropItemListIcon::OpenTreasureKey, 0.6f}},
        std::vector<engine::AnimatorTransition>{});
    return controller;
}

// Switches the part's whole GameObject, not just the component; an empty Ref is passed over.
template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (T* component = part.Get()) component->GetGameObject().SetActive(active);
}

}  // namespace

void DropItemListIcon::Awake() {
    if (engine::Animator* animator = _parts.animator.Get()) animator->SetEnabled(false);
}

void DropItemListIcon::SetItem(const ItemData& item) {
    if (ItemIcon* icon = _parts.itemIcon.Get()) icon->SetItem(item);
    SetActive(_parts.treasure, false);
}

void DropItemListIcon::SetTreasure(const ItemData& item) {
    _isTreasure = true;
    ItemIcon* icon = _parts.itemIcon.Get();
    if (icon) {
        // The item is set even though it is hidden: Item() reads it from the icon, and the opening
        // then only has to switch the icon on.
        icon->SetItem(item);
        icon->GetGameObject().SetActive(false);
    }
    if (IconImage* box = _parts.treasure.Get()) {
        box->GetGameObject().SetActive(true);
        // Without an IconManager the box is still shown, with the sprite it already has.
        if (IconManager* icons = IconManager::Instance()) box->ReplaceSprite(icons->GetTreasureIcon());
    }
}

void DropItemListIcon::SetHideCount() {
    if (ItemIcon* icon = _parts.itemIcon.Get()) icon->SetHideCount();
}

const ItemData& DropItemListIcon::Item() const {
    // Static, so that the reference returned for a cell without an icon stays valid after the
    // call.
    static const ItemData none;
    const ItemIcon* icon = _parts.itemIcon.Get();
    return icon ? icon->Item() : none;
}

engine::Task<void> DropItemListIcon::Fade(float from, float to, float duration,
                                          engine::CancellationToken token) {
    engine::CanvasGroup* group = _parts.canvasGroup.Get();
    if (!group) co_return;
    // A tween still running would go on writing its own opacity against the new one.
    engine::Tween::KillAll(group);
    // The fade starts at from, wherever the last one stopped: a FadeOut called at 0.4 jumps to 1
    // and falls from there.
    group->SetAlpha(from);
    engine::Ref<engine::CanvasGroup> target(*group);
    // The callbacks go through a Ref, so a group destroyed during the fade reads as 0 and is not
    // written. SetTarget ties the tween to the group, which is how KillAll(group) finds it in a
    // later Fade or Hide.
    const engine::Tween fade = engine::Tween::To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                                        [target](float alpha) {
                                                            if (target) target->SetAlpha(alpha);
                                                        },
                                                        to, duration)
                                   .SetTarget(group);
    co_await fade.WithCancellation(token);
}

engine::Task<void> DropItemListIcon::FadeIn(float duration) {
    // FadeIn and FadeOut take the cell's own destroy token, while AsyncCloseTreasure fades under
    // its caller's.
    return Fade(0, 1, duration, DestroyCancellationToken());
}

engine::Task<void> DropItemListIcon::FadeOut(float duration) {
    return Fade(1, 0, duration, DestroyCancellationToken());
}

void DropItemListIcon::Hide() {
    if (engine::CanvasGroup* group = _parts.canvasGroup.Get()) {
        // Stopped first, or a running fade would overwrite the 0 on its next step.
        engine::Tween::KillAll(group);
        group->SetAlpha(0);
    }
}

engine::Task<void> DropItemListIcon::AsyncOpenTreasure(engine::CancellationToken token) {
    // Without an animator the opening is skipped, and the item appears at once in place of the
    // box.
    if (engine::Animator* animator = _parts.animator.Get()) {
        // Awake switched the animator off, so it has to be on before the opening can play.
        animator->SetEnabled(true);
        animator->Play(OpenTreasureKey);
        co_await engine::NextFrame(token);
        // The animators step after the tasks of a frame: the opening may start a frame later.
        const int32_t opening = engine::Animator::StringToHash(OpenTreasureKey);
        engine::Ref<engine::Animator> played(*animator);
        auto started = [played, opening] {
            // A destroyed animator counts as started, so this wait cannot hang on it; the check of
            // played below then skips the second wait.
            return !played || played->GetCurrentAnimatorStateInfo(0).shortNameHash == opening;
        };
        // The opening has to be the current state first, so that the wait for the end watches it
        // and not the Closed state before it.
        co_await engine::WaitUntil(started, token);
        if (engine::Animator* current = played.Get()) {
            const Nimbel::UI::WaitUntilAnimationFinished finished(*current);
            co_await engine::WaitUntil(finished, token);
        }
    }
    // The opened box shows what it held.
    SetActive(_parts.treasure, false);
    SetActive(_parts.itemIcon, true);
    co_await engine::Delay(OpenedWaitSeconds, token);
}

engine::Task<void> DropItemListIcon::AsyncCloseTreasure(engine::CancellationToken token) {
    SetActive(_parts.itemIcon, false);
    co_await Fade(1, 0, CloseFadeSeconds, token);
}

void DropItemListIcon::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<engine::GameObject>(Template);
        engine::RectTransform::Ensure(*root).SetSizeDelta({CellSize, CellSize});
        Parts parts;
        parts.canvasGroup = &root->AddComponent<engine::CanvasGroup>();
        ItemIcon& icon = ItemIcon::Create(*root, "ItemIcon", {CellSize, CellSize});
        UIBuilder::Stretch(icon.GetGameObject());
        parts.itemIcon = &icon;
        engine::Image& box = UIBuilder::ImagePanel(*root, "Treasure", {CellSize, CellSize});
        box.SetRaycastTarget(false);
        UIBuilder::Stretch(box.GetGameObject());
        parts.treasure = &box.GetGameObject().AddComponent<IconImage>();
        // The template is a plain item cell; SetTreasure switches the box on.
        box.GetGameObject().SetActive(false);
        engine::Animator& animator = root->AddComponent<engine::Animator>();
        animator.SetRuntimeAnimatorController(TreasureController());
        parts.animator = &animator;
        root->AddComponent<DropItemListIcon>(std::move(parts));
        return root;
    });
}
