/*
 * Fills a picker cell from an icon row and registers the template that builds such a cell: a
 * square root with a touch button, the picture and a selection frame. The template is stored under
 * the prefab name by which IconChangeDialog's grid asks for its cells.
 */
#include "social/profile/IconChangeCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/IconMaster.h"

void IconChangeCell::SetData(const IconMaster& row) {
    if (PlayerIconImage* icon = _parts.playerIcon.Get()) icon->SetIcon(row);
}

void IconChangeCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().IconChangeCellPrefab;
    // The builder keeps its own copy of the name, because it can run after this function has
    // returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*root);
        rect.SetSizeDelta({Size, Size});
        // The row places its cells from its left edge.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        UIBuilder::ButtonParts touch = UIBuilder::MakeButton(*root, "Touch", {0, 0}, {Size, Size});
        Parts parts;
        parts.playerIcon = &PlayerIconImage::Create(*root, "Icon", Size - 20);
        GameObject& frame = UIBuilder::ImagePanel(*root, "SelectFrame", {Size, Size}).GetGameObject();
        // The frame is as large as the cell, so it must not catch the taps meant for the touch
        // button.
        frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
        frame.SetActive(false);
        auto& cell = root->AddComponent<IconChangeCell>(std::move(parts));
        cell.SetTouchArea(touch.button);
        cell.SetSelectFrame(&frame);
        return root;
    });
}
