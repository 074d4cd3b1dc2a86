/*
 * Shows one item's type and id on a label and turns button taps into changes of that item's count
 * in the user save. Awake fills the label and wires the buttons. Their taps all end in AddItem,
 * which adds or consumes according to the sign of the step and then notifies the OnUpdate stream.
 */
#include "title/debug/DebugItemEdit.h"

#include <limits>
#include <string>

#include "app/device/DebugLog.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

const char* DebugItemEdit::ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Ruby:
            return "Ruby";
        case ItemType::Heart:
            return "Heart";
        case ItemType::Ticket:
            return "Ticket";
        case ItemType::Booster:
            return "Booster";
        case ItemType::Material:
            return "Material";
        case ItemType::Icon:
            return "Icon";
        case ItemType::Deco:
            return "Deco";
        case ItemType::Present:
            return "Present";
        case ItemType::LocationSkin:
            return "LocationSkin";
        case ItemType::DecoProduction:
            return "DecoProduction";
    }
    // Null marks a value without a case above; a caller that prints the name has to supply its own
    // text, as Awake does with the number.
    return nullptr;
}

void DebugItemEdit::Awake() {
    if (engine::Text* label = _parts.label.Get()) {
        const char* name = ItemTypeName(_parts.itemType);
        label->SetText(Nimbel::Common::DebugLog::Format(
            "Name, Type:{0} Id:{1}",
            {name ? std::string(name) : std::to_string(static_cast<int32_t>(_parts.itemType)),
             std::to_string(_parts.itemId)}));
    }
    const std::pair<const engine::Ref<engine::Button>*, int32_t> steps[] = {
        {&_parts.plusOne, 1}, {&_parts.plusTen, 10}, {&_parts.minusOne, -1}, {&_parts.minusTen, -10}};
    for (const auto& entry : steps) {
        // Copied out of the array entry, because the click handler runs long after the local array
        // is gone.
        const int32_t step = entry.second;
        if (engine::Button* target = entry.first->Get()) {
            target->OnClick()
                .Subscribe([this, step](const engine::Unit&) { AddItem(step); })
                .AddTo(DestroyCancellationToken());
        }
    }
    if (engine::Button* clear = _parts.clear.Get()) {
        clear->OnClick()
            .Subscribe([this](const engine::Unit&) {
                // The count is read at the tap, not in Awake, so the whole current amount goes:
                // with 37 held the step is -37.
                AddItem(-UserManager::Instance().User->GetItemCount(_parts.itemType, _parts.itemId));
            })
            .AddTo(DestroyCancellationToken());
    }
}

void DebugItemEdit::AddItem(int32_t step) {
    UserSave& user = *UserManager::Instance().User;
    // The lowest int32_t, -2147483648, has no positive counterpart in that type, so that step
    // consumes 2147483647 instead of overflowing on negation.
    if (step > 0) {
        user.AddItem(_parts.itemType, _parts.itemId, step);
    } else {
        // The magnitude is taken away: a minus step never adds (a count of 0 changes nothing).
        user.ConsumeItem(
            _parts.itemType, _parts.itemId,
            step == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -step);
    }
    _onUpdate.OnNext();
}
