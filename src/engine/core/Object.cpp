/*
 * Gives objects their increasing ids, the liveness block their handles share, and a cancellation
 * source made when a token is first asked for.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _refBlock(std::make_shared<detail::RefBlock>()) {}

Object::~Object() {
    MarkDestroyed();
}

CancellationToken Object::DestroyCancellationToken() {
    if (!_destroySource) {
        _destroySource = std::make_unique<CancellationSource>();
        // A token first requested after destruction must come already cancelled.
        if (!_refBlock->alive) _destroySource->Cancel();
    }
    return _destroySource->Token();
}

void Object::MarkDestroyed() {
    _refBlock->alive = false;
    if (_destroySource && !_destroySource->IsCancellationRequested()) _destroySource->Cancel();
}

}  // namespace engine
