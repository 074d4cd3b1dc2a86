#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

class Engine;

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct RefBlock {
    bool alive = true;
};
}  // namespace detail

// The common base of scene objects and components: identity, the weak-handle block and the token of the
// object's destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _instanceId; }
    // True from Destroy() until the end-of-frame destroy removes the object.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Cancelled right after the object's destroy hooks ran (or when it is freed without them).
    CancellationToken DestroyCancellationToken();

    const std::shared_ptr<detail::RefBlock>& RefBlock() const { return _refBlock; }

private:
    friend class Engine;
    friend class GameObject;

    // Marks every Ref dead and cancels the destruction token; idempotent.
    void MarkDestroyed();

    uint64_t _instanceId;
    bool _destroyRequested = false;
    std::shared_ptr<detail::RefBlock> _refBlock;
    std::unique_ptr<CancellationSource> _destroySource;
};

}  // namespace engine
