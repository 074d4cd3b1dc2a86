/*
 * Holds the process-wide default options behind a mutex, and fills each options object's formatter
 * cache without a lock. Cache chunks are made on first use, published by compare-exchange and
 * freed only by the destructor, so a reader can follow a chunk pointer without locking.
 */
#include "engine/codec/SerializerOptions.h"

#include <mutex>
#include <stdexcept>

#include "engine/codec/CompositeResolver.h"
#include "engine/codec/Formatter.h"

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
    // Built on the first call, so static initialisers in other source files can already use it.
    static DefaultHolder holder;
    return holder;
}

}  // namespace

std::size_t MaxDepthOf(const SerializerOptions& options) {
    return options.MaxDepth();
}

std::size_t detail::NextFormatterSlot() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough, since only the uniqueness of the number matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}

SerializerOptions::SerializerOptions(std::shared_ptr<const Resolver> resolver, std::size_t maxDepth)
    : _resolver(std::move(resolver)), _maxDepth(maxDepth) {
    if (!_resolver) throw std::invalid_argument("SerializerOptions: null resolver");
}

SerializerOptions::SerializerOptions(const SerializerOptions& other)
    : _resolver(other._resolver), _maxDepth(other._maxDepth) {}

SerializerOptions::~SerializerOptions() {
    // Frees the chunks alone; the formatters in them are not owned here.
    for (auto& chunk : _chunks) delete chunk.load(std::memory_order_relaxed);
}

void SerializerOptions::Remember(std::size_t slot, const FormatterBase* formatter) const {
    // There are 64 * 256 = 16384 slots; a type beyond them is resolved on every lookup.
    if (slot >= ChunkCount * ChunkSize) return;
    // Slot 300, for example, is entry 44 of chunk 1.
    std::atomic<Chunk*>& place = _chunks[slot / ChunkSize];
    Chunk* chunk = place.load(std::memory_order_acquire);
    if (!chunk) {
        auto fresh = std::make_unique<Chunk>();
        for (auto& entry : *fresh) entry.store(nullptr, std::memory_order_relaxed);
        // Another thread may have put its chunk in place first; then that one is used.
        if (place.compare_exchange_strong(chunk, fresh.get(), std::memory_order_acq_rel))
            chunk = fresh.release();
    }
    (*chunk)[slot % ChunkSize].store(formatter, std::memory_order_release);
}

std::shared_ptr<const SerializerOptions> SerializerOptions::Default() {
    DefaultHolder& holder = Holder();
    std::lock_guard lock(holder.mutex);
    // The returned copy keeps these options alive for the caller even if SetDefault replaces them
    // meanwhile.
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
