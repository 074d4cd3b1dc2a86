#pragma once

#include <string>

#include "app/grid/SelectableCell.h"
#include "engine/core/TemplateRegistry.h"

// An inner cell of a grid that names the row template meant to carry it, so that a screen can pick its
// cell kind and get the matching rows with it.
class GridContentCell : public SelectableCell {
public:
    // What a content cell's template says without being built: the row template that carries it.
    struct TemplateSettings {
        std::string gridCellPrefab;
    };

    const std::string& GridCellPrefab() const { return _gridCellPrefab; }
    void SetGridCellPrefab(std::string name) { _gridCellPrefab = std::move(name); }

    // Registers a content cell template together with its row template's name.
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name,
                                 engine::TemplateRegistry::Factory factory, std::string gridCellPrefab);
    // The row template named by a registered content cell template; null when the template names none.
    static const std::string* GridCellPrefabOf(const engine::TemplateRegistry& templates,
                                               const std::string& name);

private:
    std::string _gridCellPrefab;
};
