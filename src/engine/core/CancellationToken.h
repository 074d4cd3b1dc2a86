#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

// Thrown (or delivered to an awaiting caller) when work ends because its token was cancelled.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "operation was cancelled"; }
};

// Work that failed after the player was already told (a message is on screen, and its answer decides what
// comes next). It ends the awaiting flow as a cancellation, so no one reports it or tells the player again.
class FailureShownException : public OperationCanceledException {
public:
    const char* what() const noexcept override { return "failed, and the player was told"; }
};

namespace detail {
struct CancellationState;
}

// Keeps a callback registered on a token; unregisters it when destroyed or disposed.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> _state;
    uint64_t _id = 0;
};

// A read-only view of a cancellation source. The default token can never be cancelled.
// Tokens are main-thread objects, like everything they guard.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const;

    // Runs the callback once when the token is cancelled; at once if it already is.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationSource {
public:
    CancellationSource();
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;

    // A source that is cancelled as soon as any of the given tokens is.
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);
    static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    // Runs the registered callbacks synchronously, in registration order, once.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
