/*
 * Implements cancellation through one state shared by a source and its tokens. Registrations refer
 * to that state weakly and remove their callback by id, so they may outlive it. Cancelling sets
 * the flag before running callbacks, so code they call already sees the token as cancelled. A
 * linked source is an ordinary source whose state also holds registrations on its parents.
 */
#include "engine/core/CancellationToken.h"

#include <utility>

namespace engine::detail {

struct CancellationState {
    bool cancelled = false;
    // Ids start at 1 because 0 marks a registration that holds nothing.
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    // Hooks on the parents of a linked source; dropped with this state.
    std::vector<CancellationRegistration> parentLinks;

    void Cancel() {
        if (cancelled) return;
        cancelled = true;
        // Take one callback at a time, so that one disposed by an earlier callback never runs. The caller
        // keeps this state alive while callbacks drop other owners.
        while (!callbacks.empty()) {
            // Moved out and erased before the call, since the callback may dispose registrations
            // and so change this list.
            auto fn = std::move(callbacks.front().second);
            callbacks.erase(callbacks.begin());
            if (fn) fn();
        }
    }
};

}  // namespace engine::detail

namespace engine {

// The moved-from side is left without a state, so its destructor unregisters nothing.
CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the callback held so far, which would otherwise stay registered with no owner.
        Dispose();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

// Does nothing when the state is gone, the callback has run or this was called before.
void CancellationRegistration::Dispose() {
    if (auto state = _state.lock()) {
        auto& list = state->callbacks;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->first == _id) {
                list.erase(it);
                break;
            }
        }
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        if (callback) callback();
        return {};
    }
    uint64_t id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationSource linked;
    // Weak, so that a parent's callback does not keep a discarded linked source alive.
    std::weak_ptr<detail::CancellationState> weak = linked._state;
    for (const auto& token : tokens) {
        // A token already cancelled ran its callback inside Register, so further parents add
        // nothing.
        if (linked._state->cancelled) break;
        auto reg = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        linked._state->parentLinks.push_back(std::move(reg));
    }
    return linked;
}

bool CancellationSource::IsCancellationRequested() const {
    return _state && _state->cancelled;
}

void CancellationSource::Cancel() {
    if (!_state) return;
    // A callback may destroy this source; the copy keeps the state until the loop ends.
    auto keepAlive = _state;
    keepAlive->Cancel();
}

}  // namespace engine
