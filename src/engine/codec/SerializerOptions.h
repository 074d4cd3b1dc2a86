#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

#include "engine/codec/MessagePackReader.h"
#include "engine/codec/Resolver.h"

namespace engine::codec {

namespace detail {
// A small number of its own for every type that is looked up, handed out on first use, so that options
// can keep what they resolved for a type in an array instead of a hash table.
std::size_t NextFormatterSlot();

template <class T>
std::size_t FormatterSlot() {
    static const std::size_t slot = NextFormatterSlot();
    return slot;
}
}  // namespace detail

// The resolver chain and reading limits that a serialization uses. The process-wide default is set once
// at start-up (the game's composite resolver) and read by every call that passes no options of its own.
//
// The chain is fixed for the life of the options and a resolver hands out the same formatter for a type
// on every call, so the options remember the formatter found for each type: a type's lookup walks the
// chain once, and every later one is an array read. Safe to share between threads.
class SerializerOptions {
public:
    explicit SerializerOptions(std::shared_ptr<const Resolver> resolver,
                               std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
    // A copy shares the chain and starts with nothing remembered.
    SerializerOptions(const SerializerOptions& other);
    SerializerOptions& operator=(const SerializerOptions&) = delete;
    ~SerializerOptions();

    const Resolver& GetResolver() const { return *_resolver; }
    std::size_t MaxDepth() const { return _maxDepth; }

    // The formatter remembered for a type's slot, or null.
    const FormatterBase* Remembered(std::size_t slot) const {
        if (slot >= ChunkCount * ChunkSize) return nullptr;
        const Chunk* chunk = _chunks[slot / ChunkSize].load(std::memory_order_acquire);
        return chunk ? (*chunk)[slot % ChunkSize].load(std::memory_order_acquire) : nullptr;
    }
    // Keeps the formatter found for a slot (past the last chunk, nothing is kept).
    void Remember(std::size_t slot, const FormatterBase* formatter) const;

    // Until SetDefault runs, the default resolves nothing itself: only built-in formatters serve.
    static std::shared_ptr<const SerializerOptions> Default();
    static void SetDefault(std::shared_ptr<const SerializerOptions> options);
    // Back to the start-up state; for tests.
    static void ResetDefault();

private:
    static constexpr std::size_t ChunkSize = 256;
    static constexpr std::size_t ChunkCount = 64;
    using Chunk = std::array<std::atomic<const FormatterBase*>, ChunkSize>;

    std::shared_ptr<const Resolver> _resolver;
    std::size_t _maxDepth;
    mutable std::array<std::atomic<Chunk*>, ChunkCount> _chunks{};
};

}  // namespace engine::codec
