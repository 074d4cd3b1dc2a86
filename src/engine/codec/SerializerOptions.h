#pragma once

#include <cstddef>
#include <memory>

#include "engine/codec/MessagePackReader.h"
#include "engine/codec/Resolver.h"

namespace engine::codec {

// The resolver chain and reading limits that a serialization uses. The process-wide default is set once
// at start-up (the game's composite resolver) and read by every call that passes no options of its own.
class SerializerOptions {
public:
    explicit SerializerOptions(std::shared_ptr<const Resolver> resolver,
                               std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);

    const Resolver& GetResolver() const { return *_resolver; }
    std::size_t MaxDepth() const { return _maxDepth; }

    // Until SetDefault runs, the default resolves nothing itself: only built-in formatters serve.
    static std::shared_ptr<const SerializerOptions> Default();
    static void SetDefault(std::shared_ptr<const SerializerOptions> options);
    // Back to the start-up state; for tests.
    static void ResetDefault();

private:
    std::shared_ptr<const Resolver> _resolver;
    std::size_t _maxDepth;
};

}  // namespace engine::codec
