#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

enum class TextureFormat { RGBA32, BGRA32, ARGB32 };

// What a material or sprite samples: a named image of a pixel size. Width and height below 1 throw
// std::invalid_argument.
class Texture {
public:
    Texture(std::string name, int32_t width, int32_t height)
        : _name(std::move(name)), _width(CheckedSize(width)), _height(CheckedSize(height)) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return _name; }
    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }

protected:
    std::string _name;
    int32_t _width;
    int32_t _height;

private:
    static int32_t CheckedSize(int32_t size) {
        if (size < 1)
            throw std::invalid_argument("a texture needs a positive size, not " + std::to_string(size));
        return size;
    }
};

}  // namespace engine
