#include "engine/codec/SerializerOptions.h"

#include <mutex>
#include <stdexcept>

#include "engine/codec/CompositeResolver.h"

namespace engine::codec {

namespace {

std::shared_ptr<const SerializerOptions> MakeInitialDefault() {
    return std::make_shared<const SerializerOptions>(
        std::make_shared<const CompositeResolver>(std::vector<std::shared_ptr<const Resolver>>{}));
}

struct DefaultHolder {
    std::mutex mutex;
    std::shared_ptr<const SerializerOptions> options = MakeInitialDefault();
};

DefaultHolder& Holder() {
    static DefaultHolder holder;
    return holder;
}

}  // namespace

SerializerOptions::SerializerOptions(std::shared_ptr<const Resolver> resolver, std::size_t maxDepth)
    : _resolver(std::move(resolver)), _maxDepth(maxDepth) {
    if (!_resolver) throw std::invalid_argument("SerializerOptions: null resolver");
}

std::shared_ptr<const SerializerOptions> SerializerOptions::Default() {
    DefaultHolder& holder = Holder();
    std::lock_guard lock(holder.mutex);
    return holder.options;
}

void SerializerOptions::SetDefault(std::shared_ptr<const SerializerOptions> options) {
    if (!options) throw std::invalid_argument("SerializerOptions::SetDefault: null options");
    DefaultHolder& holder = Holder();
    std::lock_guard lock(holder.mutex);
    holder.options = std::move(options);
}

void SerializerOptions::ResetDefault() {
    SetDefault(MakeInitialDefault());
}

}  // namespace engine::codec
