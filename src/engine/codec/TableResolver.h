#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/codec/Resolver.h"
#include "engine/codec/TypeName.h"

namespace engine::codec {

// A resolver over a fixed table of formatters, each created once when it is added. A game resolver is
// a TableResolver filled at start-up, one Add line per type:
//     resolver.Add<SettingSave, SettingSaveFormatter>();
class TableResolver : public Resolver {
public:
    template <class T>
    TableResolver& Add(std::shared_ptr<const Formatter<T>> formatter) {
        if (!formatter) throw std::invalid_argument("TableResolver: null formatter for " + TypeName<T>());
        if (!_formatters.try_emplace(std::type_index(typeid(T)), std::move(formatter)).second)
            throw std::logic_error("TableResolver: " + TypeName<T>() + " is already registered");
        return *this;
    }

    template <class T, class F, class... Args>
    TableResolver& Add(Args&&... args) {
        return Add<T>(
            std::shared_ptr<const Formatter<T>>(std::make_shared<const F>(std::forward<Args>(args)...)));
    }

    const FormatterBase* GetFormatter(std::type_index type) const override {
        auto it = _formatters.find(type);
        return it == _formatters.end() ? nullptr : it->second.get();
    }

    std::size_t Size() const { return _formatters.size(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<const FormatterBase>> _formatters;
};

}  // namespace engine::codec
