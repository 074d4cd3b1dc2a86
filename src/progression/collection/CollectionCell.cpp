/*
 * Dresses one grid cell for an entry of whichever catalogue is showing, and builds the object tree
 * such cells are made from. A cell is reused for other entries and other tabs, so the four
 * catalogue setters each write the marks, the resident's base, the material and the picture, and
 * nothing of the previous entry stays behind. The template hides the base, frame and marks at
 * first; the setters and the selection turn them on.
 */
#include "progression/collection/CollectionCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A reference that is empty or whose object is gone is passed over, so a cell may lack some of its
// parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// The flags work separately: show moves only the one mark and isOn only the other, so (false,
// true) leaves markOn visible by itself.
void CollectionCell::SetMark(bool show, bool isOn) {
    SetActive(_parts.mark, show);
    SetActive(_parts.markOn, isOn);
}

void CollectionCell::SetPuzzleItem(const CollectionCellData::PuzzleItem& data) {
    SetMark(false, data.EnableHint);
    SetActive(_parts.baseCharacter, false);
    if (CollectionImage* image = _parts.image.Get()) {
        image->SetSilhouette(!data.IsFound);
        image->SetPuzzleItem(data.ItemId);
    }
}

void CollectionCell::SetDeco(const CollectionCellData::Deco& data) {
    SetMark(false, false);
    SetActive(_parts.baseCharacter, false);
    if (CollectionImage* image = _parts.image.Get()) {
        image->SetSilhouette(!data.HasDeco);
        image->SetDeco(data.Master.id);
    }
}

void CollectionCell::SetLocation(const CollectionCellData::Location& data) {
    SetMark(false, false);
    SetActive(_parts.baseCharacter, false);
    if (CollectionImage* image = _parts.image.Get()) {
        image->SetSilhouette(!data.Exist);
        image->SetLocationSkin(data.Master.id);
    }
}

void CollectionCell::SetCharacter(const CollectionCellData::Character& data) {
    SetMark(false, false);
    SetActive(_parts.baseCharacter, true);
    if (CollectionImage* image = _parts.image.Get()) {
        // Set even though it does not depend on the entry: the same cell may have shown a
        // silhouette on another tab just before.
        image->SetSilhouette(false);
        image->SetCharacter(data.Master.id);
    }
}

void CollectionCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CollectionCellPrefab;
    // The name is captured by value because the builder runs after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform::Ensure(*root).SetSizeDelta({Size, Size});
        Parts parts;
        UIBuilder::ButtonParts touch = UIBuilder::MakeButton(*root, "Touch", {0, 0}, {Size, Size});
        engine::Image& base = UIBuilder::ImagePanel(*root, "BaseCharacter", {Size, Size});
        // The pictures laid over the touch button give up raycasts, so that a tap on them still
        // reaches it.
        base.SetRaycastTarget(false);
        base.GetGameObject().SetActive(false);
        parts.baseCharacter = &base.GetGameObject();
        parts.image = &CollectionImage::Create(*root, "Image", {220, 220});
        engine::Image& frame = UIBuilder::ImagePanel(*root, "SelectFrame", {Size, Size});
        frame.SetRaycastTarget(false);
        frame.GetGameObject().SetActive(false);
        // Both marks get the same size and position, so they lie on top of each other when both
        // are on.
        for (auto [mark, markName] : {std::pair{&parts.mark, "Mark"}, std::pair{&parts.markOn, "MarkOn"}}) {
            engine::Image& picture = UIBuilder::ImagePanel(*root, markName, {60, 60});
            picture.SetRaycastTarget(false);
            engine::RectTransform::Ensure(picture.GetGameObject()).SetAnchoredPosition({90, 90});
            picture.GetGameObject().SetActive(false);
            *mark = &picture.GetGameObject();
        }
        auto& cell = root->AddComponent<CollectionCell>(std::move(parts));
        cell.SetTouchArea(touch.button);
        cell.SetSelectFrame(&frame.GetGameObject());
        return root;
    });
}
