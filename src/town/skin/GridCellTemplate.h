#pragma once

#include <memory>
#include <string>

#include "app/grid/SelectableCell.h"
#include "app/screen/UIBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace town {

// The tree of a grid's inner cell as the town's grids build it: a tap area over the whole cell, then the
// cell's pictures (which take no taps), and the selection frame and base on top.
class GridCellTemplate {
public:
    GridCellTemplate(const std::string& name, engine::Vector2 size)
        : _root(std::make_unique<engine::GameObject>(name)), _size(size) {
        auto& rect = engine::RectTransform::Ensure(*_root);
        // The grid places its inner cells from the row's left edge.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta(size);
        engine::GameObject& area = _root->CreateChild("TouchArea");
        engine::RectTransform::Ensure(area).SetSizeDelta(size);
        auto& image = area.AddComponent<engine::Image>();
        _touchArea = &area.AddComponent<engine::Button>();
        _touchArea->SetTargetGraphic(&image);
    }

    engine::GameObject& Root() { return *_root; }
    // A picture of the cell; it lets taps through to the tap area.
    engine::Image& Image(const std::string& name, engine::Vector2 size) {
        engine::Image& image = Nimbel::UI::UIBuilder::ImagePanel(*_root, name, size);
        image.SetRaycastTarget(false);
        return image;
    }
    // Adds the selection frame and base, hands the cell its parts, and gives the tree away.
    std::unique_ptr<engine::GameObject> Finish(SelectableCell& cell) {
        engine::GameObject& frame = Image("SelectFrame", _size).GetGameObject();
        engine::GameObject& base = Image("SelectBase", _size).GetGameObject();
        frame.SetActive(false);
        base.SetActive(false);
        cell.SetTouchArea(_touchArea);
        cell.SetSelectFrame(&frame);
        cell.SetSelectBase(&base);
        return std::move(_root);
    }

private:
    std::unique_ptr<engine::GameObject> _root;
    engine::Vector2 _size;
    engine::Button* _touchArea = nullptr;
};

}  // namespace town
