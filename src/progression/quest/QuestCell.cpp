/*
 * Shows one quest in the list and reports its two kinds of click. SetData binds the cell to a
 * quest: it fills the title and pictures, picks which of two rewards to show, and enables the
 * receive button by what the request slots report. Awake wires the clicks once, and ShowGuide puts
 * a guide on the receive button. RegisterTemplate builds the cell in code, with its parts in the
 * order SetData relies on.
 */
#include "progression/quest/QuestCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "progression/quest/QuestModel.h"

void QuestCell::Awake() {
    // The id is read when the click comes, so one subscription serves whatever quest SetData bound
    // last.
    if (engine::Button* receive = _parts.receiveButton.Get())
        Subscribe(receive->OnClick(), [this] { _onClickReceive.OnNext(_questId); });
    for (const engine::Ref<RequestCell>& slot : _parts.requestCells) {
        if (RequestCell* cell = slot.Get())
            Subscribe(cell->OnClickSeek(), [this](std::int32_t itemId) { _onSeekMaterial.OnNext(itemId); });
    }
}

void QuestCell::SetData(const QuestCellData& data) {
    _questId = data.QuestId;
    IconManager* icons = IconManager::Instance();
    if (engine::Image* icon = _parts.icon.Get())
        icon->SetSprite(icons ? icons->GetCharacterIcon(data.IconId) : nullptr);
    if (engine::GameObject* mark = _parts.newMark.Get())
        mark->SetActive(UserManager::Instance().User->Quest->IsNewQuest(data.QuestId));
    // A quest without a name gets an empty title, which also clears what an earlier quest left.
    if (engine::Text* title = _parts.title.Get())
        title->SetText(Word::QuestName(data.QuestId).Name.value_or(""));

    ItemIcon* item = _parts.itemReward.Get();
    engine::GameObject* spot = _parts.spotReward.Get();
    // Both rewards are switched off first, so that a cell bound again does not keep the other kind
    // from its last quest.
    if (item) item->GetGameObject().SetActive(false);
    if (spot) spot->SetActive(false);
    // An empty reward item means that the quest's reward is a spot, whose picture is looked up by
    // its resource id.
    if (data.RewardItem == ItemData::Empty) {
        if (spot) spot->SetActive(true);
        if (engine::Image* picture = _parts.spotIcon.Get())
            picture->SetSprite(icons ? icons->GetSpotIcon(std::to_string(data.SpotResourceId)) : nullptr);
    } else if (item) {
        item->GetGameObject().SetActive(true);
        item->SetItem(data.RewardItem);
    }

    // Stays true only while each slot filled below has enough: enough, short, enough ends as
    // false, and a quest with no required items stays receivable.
    bool clickable = true;
    for (std::size_t i = 0; i < _parts.requestCells.size(); ++i) {
        RequestCell* slot = _parts.requestCells[i].Get();
        if (!slot) continue;
        if (i < data.RequiredItemList.size()) {
            slot->SetData(data.RequiredItemList[i]);
            clickable = clickable && slot->HasEnoughItem();
        } else {
            // Slots past the end of the list are emptied, or they would keep an earlier quest's
            // items: with two items, index 2 and up are cleared.
            slot->SetAsEmptyCell();
        }
    }
    if (engine::Button* receive = _parts.receiveButton.Get()) receive->SetInteractable(clickable);
}

void QuestCell::ShowGuide(bool show) {
    if (!show) {
        if (UIGuide* guide = _uiGuide.Get()) guide->HideGuide();
        return;
    }
    engine::Button* receive = _parts.receiveButton.Get();
    engine::RectTransform* target = receive ? engine::RectTransform::Of(receive->GetGameObject()) : nullptr;
    if (!target) return;
    // The guide is made on the first call, under this cell, and kept for later ones; hiding does
    // not drop it.
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}

void QuestCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().QuestCellPrefab;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, QuestModel::CellHeight});
        Parts parts;
        engine::Image& icon = UIBuilder::ImagePanel(*root, "Icon", {140, 140});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-650, 60});
        icon.SetRaycastTarget(false);
        parts.icon = &icon;
        engine::Image& mark = UIBuilder::ImagePanel(*root, "New", {80, 40});
        engine::RectTransform::Ensure(mark.GetGameObject()).SetAnchoredPosition({-700, 130});
        mark.SetRaycastTarget(false);
        parts.newMark = &mark.GetGameObject();
        parts.title = &UIBuilder::Label(*root, "Title", {800, 60}, {-150, 130});
        ItemIcon& reward = ItemIcon::Create(*root, "ItemReward", {140, 140});
        engine::RectTransform::Ensure(reward.GetGameObject()).SetAnchoredPosition({400, 20});
        parts.itemReward = &reward;
        // Stands at the same place and size as the item reward, as SetData shows at most one of
        // the two.
        GameObject& spot = UIBuilder::Panel(*root, "SpotReward", {140, 140}, {400, 20});
        engine::Image& spotIcon = UIBuilder::ImagePanel(spot, "SpotIcon", {140, 140});
        spotIcon.SetRaycastTarget(false);
        parts.spotReward = &spot;
        parts.spotIcon = &spotIcon;
        // The slots run to the right 210 apart, the first at x -450 and a third at -30. Their
        // order matters, as SetData matches them to the required items by index.
        for (int i = 0; i < SlotCount; ++i) {
            parts.requestCells.emplace_back(&RequestCell::Create(
                *root, "Request" + std::to_string(i), {-450.0f + 210.0f * static_cast<float>(i), -30}));
        }
        UIBuilder::ButtonParts receive = UIBuilder::MakeButton(*root, "Receive", {600, -30});
        UIBuilder::Localize(*receive.label, "ui_quest_receive");
        parts.receiveButton = receive.button;
        root->AddComponent<QuestCell>(std::move(parts));
        return root;
    });
}
