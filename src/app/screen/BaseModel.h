#pragma once

#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"

// A screen's state and rules, with no UI element in it, so that it is tested without frames. It
// publishes its changes through subjects and reactive properties that its presenter subscribes to.
class BaseModel {
public:
    BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;
    virtual ~BaseModel() { _lifetime.Cancel(); }

    // The model's start. The presenter calls it once, after it has subscribed, so that the model's first
    // publications reach the view.
    virtual void Init() = 0;

    // Cancelled when the model is destroyed: a task the model starts runs owned by it (engine::Run).
    engine::CancellationToken LifetimeToken() const { return _lifetime.Token(); }

protected:
    // The callback, run only while this model lives: for answers that come back from a window or a
    // service which may outlive the model (a dialog's close, a shop's return). Arguments pass through.
    template <class F>
    auto WhileAlive(F f) const {
        return [token = LifetimeToken(), f = std::move(f)](auto&&... args) {
            if (!token.IsCancellationRequested()) f(std::forward<decltype(args)>(args)...);
        };
    }

    // Subscribes onNext to a stream of one of its list's cells until the cell or this model goes,
    // whichever is first: the list recycles its cells on its own, and the model may go before the list.
    template <class Source, class F>
    void SubscribeCell(engine::Object& cell, const Source& source, F&& onNext) const {
        engine::SubscribeUntil(source, std::forward<F>(onNext), LifetimeToken(), cell.DestroyCancellationToken());
    }

    // Subscribes onNext to a stream of something the model owns or outlives (a service it holds, a
    // record) until this model goes.
    template <class Source, class F>
    engine::Subscription Subscribe(const Source& source, F&& onNext) const {
        return engine::SubscribeUntil(source, std::forward<F>(onNext), LifetimeToken());
    }

private:
    engine::CancellationSource _lifetime;
};
