/*
 * Fills a grid row with inner cells made from a template and hands them out by index. Init must
 * run before indexing, since a row from RegisterTemplate starts with no cells.
 */
#include "app/grid/GridCell.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Appends to the cells already held, so it is meant to run once per row. If it throws, cells built
// before the failure stay.
void GridCell::Init(int32_t count, const std::string& innerCellPrefab, engine::Vector2 stride,
                    engine::Vector2 margin) {
    engine::Engine& engine = engine::Engine::Instance();
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* object = engine.Instantiate(innerCellPrefab, &GetTransform());
        if (!object) throw std::invalid_argument("no grid cell template \"" + innerCellPrefab + "\"");
        auto* cell = object->GetComponent<engine::ListCell>();
        if (!cell)
            throw std::invalid_argument("grid cell template \"" + innerCellPrefab + "\" has no ListCell");
        float at = static_cast<float>(i);
        // With stride 247 and margin 15 along x, the centres fall at 123.5, 385.5, 647.5 and so
        // on; a zero component keeps that axis at 0.
        engine::RectTransform::Ensure(*object).SetAnchoredPosition(
            {stride.x * 0.5f + (stride.x + margin.x) * at, stride.y * 0.5f + (stride.y + margin.y) * at});
        _cells.emplace_back(cell);
    }
}

engine::ListCell& GridCell::operator[](int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= _cells.size())
        throw std::out_of_range("no inner cell at this index");
    return *_cells[static_cast<size_t>(i)];
}

void GridCell::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        auto root = std::make_unique<engine::GameObject>(name);
        engine::RectTransform::Ensure(*root);
        root->AddComponent<GridCell>();
        return root;
    });
}
