#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Nimbel {

// A counted holder of a costly shared object (a loaded asset bundle). It only counts: whoever owns it
// decides what a count means and when to let the object go.
template <class T>
class IRefCounter {
public:
    virtual ~IRefCounter() = default;
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual int32_t RetainCount() const = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

// A plain count for holders that all live on the main thread. Releasing below zero is not guarded: an
// owner that releases more often than it retained is at fault, and the count shows it.
template <class T>
class SingleThreadRefCounter final : public IRefCounter<T> {
public:
    SingleThreadRefCounter() = default;
    // The creator's own hold: the count starts at 1.
    explicit SingleThreadRefCounter(T source) : _value(std::move(source)) { Retain(); }

    T Value() const override { return _value; }
    void SetValue(T value) override { _value = std::move(value); }
    int32_t RetainCount() const override { return _refCount; }
    void Retain() override { ++_refCount; }
    void Release() override { --_refCount; }

private:
    int32_t _refCount = 0;
    T _value{};
};

// One holder's hold on a counter, taken when the handle is made and given back once, by Dispose or by the
// handle's destruction, however often either happens. Owners dispose explicitly when they are done; the
// destructor is the safety net. Handles move but do not copy, so a hold is never given back twice.
template <class T>
class SharedReference {
public:
    SharedReference() = default;
    explicit SharedReference(std::shared_ptr<IRefCounter<T>> refCount) : _source(std::move(refCount)) {
        if (_source) _source->Retain();
    }
    SharedReference(SharedReference&& other) noexcept
        : _source(std::move(other._source)), _disposed(std::exchange(other._disposed, true)) {}
    SharedReference& operator=(SharedReference&& other) noexcept {
        if (this != &other) {
            ReleaseHold();
            _source = std::move(other._source);
            _disposed = std::exchange(other._disposed, true);
        }
        return *this;
    }
    SharedReference(const SharedReference&) = delete;
    SharedReference& operator=(const SharedReference&) = delete;
    virtual ~SharedReference() { ReleaseHold(); }

    // The counted object while the hold lasts; the default of T (null) after disposal or without a source.
    T Value() const { return _source ? _source->Value() : T{}; }
    bool IsDisposed() const { return _disposed; }

    virtual void Dispose() { ReleaseHold(); }

private:
    void ReleaseHold() {
        if (_disposed) return;
        if (_source) {
            _source->Release();
            _source.reset();
        }
        _disposed = true;
    }

    std::shared_ptr<IRefCounter<T>> _source;
    bool _disposed = false;
};

}  // namespace Nimbel
