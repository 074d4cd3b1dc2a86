#pragma once

#include <string>
#include <typeinfo>

namespace engine::codec {

// The readable C++ name of a type, for error messages.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine::codec
