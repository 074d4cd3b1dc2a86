#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class GameObject;

// Templates by name: a factory that builds a fresh, detached object tree, and optional settings data that
// can be read without building anything.
class TemplateRegistry {
public:
    using Factory = std::function<std::unique_ptr<GameObject>()>;

    // Replaces a template of the same name. A template without a factory is a data record only.
    void Register(const std::string& name, Factory factory, std::any settings = {});
    bool Contains(const std::string& name) const { return _templates.contains(name); }
    // A new detached tree, or null for an unknown name or a data-only template.
    std::unique_ptr<GameObject> Build(const std::string& name) const;

    // The settings registered with the template when they are a T; null otherwise or for an unknown name.
    template <class T>
    const T* Settings(const std::string& name) const {
        auto it = _templates.find(name);
        return it == _templates.end() ? nullptr : std::any_cast<T>(&it->second.settings);
    }

    void Clear() { _templates.clear(); }

private:
    struct Entry {
        Factory factory;
        std::any settings;
    };
    std::unordered_map<std::string, Entry> _templates;
};

}  // namespace engine
