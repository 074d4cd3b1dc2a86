/*
 * Stores a row template's name as settings beside a cell template's factory in the registry, and
 * reads it back by template name.
 */
#include "app/grid/GridContentCell.h"

void GridContentCell::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name,
                                       engine::TemplateRegistry::Factory factory,
                                       std::string gridCellPrefab) {
    templates.Register(name, std::move(factory), TemplateSettings{std::move(gridCellPrefab)});
}

const std::string* GridContentCell::GridCellPrefabOf(const engine::TemplateRegistry& templates,
                                                     const std::string& name) {
    const auto* settings = templates.Settings<TemplateSettings>(name);
    // Missing settings and an empty name both come back as null.
    return settings && !settings->gridCellPrefab.empty() ? &settings->gridCellPrefab : nullptr;
}
