/*
 * Fills one row of the spot list from its data, clears its new mark on selection, points a guide
 * arrow at its title and builds the template that such rows are made from. The template hands the
 * cell its parts once, and the other methods work through those handles, passing over a part that
 * is gone.
 */
#include "town/location/LocationCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "town/location/LocationModel.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

// Both branches write both labels and both bases are switched, so a cell given new data keeps
// nothing of the old. An unlocked spot at stage level 3 reads "Lv.3", while a locked one has an
// empty level. The new mark follows its own flag, locked or not.
void LocationCell::SetData(const LocationCellData& data) {
    const bool locked = data.IsLocked();
    SetActive(_parts.lockedBase, locked);
    SetActive(_parts.normalBase, !locked);
    if (locked) {
        SetText(_parts.title, LockedTitle);
        SetText(_parts.lv, "");
    } else {
        // A spot name with no value gives an empty title.
        SetText(_parts.title, Word::SpotName(data.SpotId).Name.value_or(""));
        SetText(_parts.lv, "Lv." + std::to_string(data.StageLevel));
    }
    SetActive(_parts.newMark, data.IsNewLocation);
}

// The index may belong to another row, in which case this cell's mark stays. The base call runs
// either way, so it also learns of selections elsewhere. A hidden mark returns if SetData is
// called again with the flag still set.
void LocationCell::SelectCell(std::int32_t index) {
    engine::GameObject* mark = _parts.newMark.Get();
    // The list does not loop, so the cell index is the data index.
    if (mark && mark->ActiveSelf() && index == DataIndex()) mark->SetActive(false);
    SelectableCell::SelectCell(index);
}

void LocationCell::ShowGuide(bool show) {
    // Hiding before any arrow was made does nothing, and no arrow is created for it.
    if (!show) {
        if (UIGuide* guide = _uiGuide.Get()) guide->HideGuide();
        return;
    }
    engine::Text* title = _parts.title.Get();
    engine::RectTransform* target = title ? engine::RectTransform::Of(title->GetGameObject()) : nullptr;
    if (!target) return;
    // Created once and kept for later calls, so the sorting layer needs setting only here.
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
        if (UIGuide* guide = _uiGuide.Get()) guide->SetSortingLayer(GuideSortingLayer);
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}

void LocationCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().LocationCellPrefab;
    // The name is captured by value because the builder runs after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // The height comes from the model's cell size, so the row and the model share one value.
        const engine::Vector2 size{Width, LocationModel::CellSize};
        engine::RectTransform::Ensure(*root).SetSizeDelta(size);
        Parts parts;
        GameObject& area = root->CreateChild("TouchArea");
        engine::RectTransform::Ensure(area).SetSizeDelta(size);
        auto& areaImage = area.AddComponent<engine::Image>();
        auto& button = area.AddComponent<engine::Button>();
        // The area's own image is the button's target graphic. The panels added after it turn
        // their raycasts off, so they do not take the taps meant for this button.
        button.SetTargetGraphic(&areaImage);
        engine::Image& normal = UIBuilder::ImagePanel(*root, "NormalBase", size);
        normal.SetRaycastTarget(false);
        parts.normalBase = &normal.GetGameObject();
        engine::Image& locked = UIBuilder::ImagePanel(*root, "LockedBase", size);
        locked.SetRaycastTarget(false);
        parts.lockedBase = &locked.GetGameObject();
        GameObject& frame = UIBuilder::ImagePanel(*root, "SelectFrame", size).GetGameObject();
        frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
        // The selection frame and base start hidden, so a new row looks unselected until the base
        // class is told otherwise.
        frame.SetActive(false);
        GameObject& selectBase = UIBuilder::ImagePanel(*root, "SelectBase", size).GetGameObject();
        selectBase.GetComponent<engine::Image>()->SetRaycastTarget(false);
        selectBase.SetActive(false);
        parts.title = &UIBuilder::Label(*root, "Title", {380, 60}, {-60, 20});
        parts.lv = &UIBuilder::Label(*root, "Lv", {160, 50}, {-150, -35});
        engine::Image& newMark = UIBuilder::ImagePanel(*root, "New", {80, 40});
        newMark.SetRaycastTarget(false);
        engine::RectTransform::Of(newMark.GetGameObject())->SetAnchoredPosition({230, 35});
        parts.newMark = &newMark.GetGameObject();
        parts.markPos = &UIBuilder::Panel(*root, "MarkPos", {10, 10}, {0, 60});
        // The parts are moved into the cell, so every handle must be filled in before this line.
        auto& cell = root->AddComponent<LocationCell>(std::move(parts));
        // The touch area, frame and base go to the selectable base class and not into Parts, as
        // selection is handled there.
        cell.SetTouchArea(&button);
        cell.SetSelectFrame(&frame);
        cell.SetSelectBase(&selectBase);
        return root;
    });
}
