/*
 * Builds a request slot with both of its looks as sibling panels, then switches between them by
 * activation, so a reused cell needs no rebuilding. SetData fills the normal look and stores the
 * item id; the click handler subscribed in Awake reads that id at click time, so one subscription
 * serves whichever item the cell shows.
 */
#include "progression/quest/RequestCell.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void RequestCell::Awake() {
    if (engine::Button* seek = _parts.seekButton.Get())
        Subscribe(seek->OnClick(), [this] { _onClickSeek.OnNext(_itemId); });
}

// Equality counts as enough: 5 of 5 gives a plain "5 / 5", while 3 of 5 wraps just the 3 in the
// colour tag and leaves " / 5" untinted.
std::string RequestCell::AmountText(std::int32_t held, std::int32_t required) {
    if (held >= required) return std::to_string(held) + " / " + std::to_string(required);
    return "<color=#ffb7b7>" + std::to_string(held) + "</color> / " + std::to_string(required);
}

void RequestCell::SetData(const QuestItemData& data) {
    SetActive(_parts.normalCell, true);
    SetActive(_parts.emptyCell, false);
    _itemId = data.ItemId;
    if (IconImage* icon = _parts.icon.Get())
        icon->Replace(data.RequiredItemData.Type, data.RequiredItemData.Id);
    _hasEnoughItem = data.HasEnoughItem();
    if (engine::Text* amount = _parts.amount.Get())
        amount->SetText(AmountText(data.CurrentCount, data.RequiredItemData.Count));
    // The seek button and the held mark follow the same flag in opposite senses, so the two never
    // show together after SetData.
    if (engine::Button* seek = _parts.seekButton.Get()) seek->GetGameObject().SetActive(!_hasEnoughItem);
    SetActive(_parts.enough, _hasEnoughItem);
}

void RequestCell::SetAsEmptyCell() {
    SetActive(_parts.normalCell, false);
    SetActive(_parts.emptyCell, true);
    // Clears what an earlier SetData left. HasEnoughItem() then answers false for an unused slot,
    // so a caller that needs all requests met must leave empty slots out.
    _itemId = 0;
    _hasEnoughItem = false;
}

RequestCell& RequestCell::Create(engine::GameObject& parent, const std::string& name,
                                 engine::Vector2 position) {
    using engine::GameObject;
    using Nimbel::UI::UIBuilder;
    GameObject& slot = UIBuilder::Panel(parent, name, {200, 260}, position);
    Parts parts;
    GameObject& normal = UIBuilder::Panel(slot, "Normal", {200, 260});
    parts.normalCell = &normal;
    engine::Image& picture = UIBuilder::ImagePanel(normal, "Icon", {140, 140});
    engine::RectTransform::Ensure(picture.GetGameObject()).SetAnchoredPosition({0, 50});
    picture.SetRaycastTarget(false);
    parts.icon = &picture.GetGameObject().AddComponent<IconImage>();
    parts.amount = &UIBuilder::Label(normal, "Amount", {200, 50}, {0, -45});
    UIBuilder::ButtonParts seek = UIBuilder::MakeButton(normal, "Seek", {0, -100}, {160, 60});
    UIBuilder::Localize(*seek.label, "ui_quest_seek");
    parts.seekButton = seek.button;
    engine::Image& mark = UIBuilder::ImagePanel(normal, "Enough", {60, 60});
    mark.SetRaycastTarget(false);
    GameObject& enough = mark.GetGameObject();
    engine::RectTransform::Ensure(enough).SetAnchoredPosition({60, 90});
    parts.enough = &enough;
    GameObject& empty = UIBuilder::ImagePanel(slot, "Empty", {200, 260}).GetGameObject();
    // A new slot starts in its normal look, until SetData or SetAsEmptyCell chooses.
    empty.SetActive(false);
    parts.emptyCell = &empty;
    return slot.AddComponent<RequestCell>(std::move(parts));
}
