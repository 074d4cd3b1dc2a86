#pragma once

#include <cstdint>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/widgets/IconImage.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"
#include "shop/reward/ItemIcon.h"
#include "store/ItemData.h"

// One cell of an icon list: an item with its count, or a closed treasure box that stands for the item
// it holds until it opens. The whole cell fades in and out.
class DropItemListIcon final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<ItemIcon> itemIcon;
        // The closed box; hidden for plain items.
        engine::Ref<IconImage> treasure;
        // Off until the box opens.
        engine::Ref<engine::Animator> animator;
    };

    static constexpr const char* Template = "DropItemListIcon";
    static constexpr const char* OpenTreasureKey = "OpenTreasure";

    DropItemListIcon() = default;
    explicit DropItemListIcon(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetItem(const ItemData& item);
    // The box picture in place of the item, which stays hidden until the box opens.
    void SetTreasure(const ItemData& item);
    void SetHideCount();
    const ItemData& Item() const;
    // Whether the cell was made a treasure box, opened or not.
    bool IsTreasure() const { return _isTreasure; }

    // Opacity from 0 to 1 (in) or 1 to 0 (out) over duration seconds; a fade still running stops first.
    engine::Task<void> FadeIn(float duration);
    engine::Task<void> FadeOut(float duration);
    // Opacity 0 at once.
    void Hide();
    // The box's opening to its end, then 500 ms; each wait ends early when the token is cancelled.
    engine::Task<void> AsyncOpenTreasure(engine::CancellationToken token = {});
    // The item hidden, the cell faded out over 0.5 s.
    engine::Task<void> AsyncCloseTreasure(engine::CancellationToken token = {});

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    engine::Task<void> Fade(float from, float to, float duration, engine::CancellationToken token);

    Parts _parts;
    bool _isTreasure = false;
};
