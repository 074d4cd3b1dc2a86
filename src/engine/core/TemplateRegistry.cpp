/*
 * Stores factories and settings by name and runs the factory anew for each build.
 */
#include "engine/core/TemplateRegistry.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {

void TemplateRegistry::Register(const std::string& name, Factory factory, std::any settings) {
    _templates[name] = Entry{std::move(factory), std::move(settings)};
}

std::unique_ptr<GameObject> TemplateRegistry::Build(const std::string& name) const {
    auto it = _templates.find(name);
    if (it == _templates.end() || !it->second.factory) return nullptr;
    auto root = it->second.factory();
    // The caller receives sole ownership of the tree, so a root that already sits in a scene is
    // refused.
    if (root && root->GetScene()) throw std::logic_error("template '" + name + "' returned a live object");
    return root;
}

}  // namespace engine
