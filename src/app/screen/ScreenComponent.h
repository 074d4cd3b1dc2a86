#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"
#include "engine/task/Task.h"

// The base of a screen's views, presenters and dialogs: what they subscribe to and the tasks they run end
// with them. Base is the engine component it stands on (a list's cell stands on engine::ListCell).
template <class Base = engine::Component>
class ScreenComponentOn : public Base {
protected:
    // Subscribes onNext to a stream (an Observable, a Subject or a reactive property) until this
    // component is destroyed. The handle may be disposed earlier.
    template <class Source, class F>
    engine::Subscription Subscribe(const Source& source, F&& onNext) {
        return engine::SubscribeUntil(source, std::forward<F>(onNext), this->DestroyCancellationToken());
    }

    // Subscribes onNext to a stream of an object this component makes and may destroy on its own (a cell,
    // a banner it lays out) until that object or this component goes, whichever is first.
    template <class Source, class F>
    void SubscribeCell(engine::Object& cell, const Source& source, F&& onNext) {
        engine::SubscribeUntil(source, std::forward<F>(onNext), this->DestroyCancellationToken(),
                               cell.DestroyCancellationToken());
    }

    // Lets a started task run on, owned by this component: once the component is destroyed, the await the
    // task is suspended on ends as cancelled, and so does every later await of it and of the tasks it
    // awaits, so that no code of the task runs on a component that is gone. A catch of the task still runs
    // as the cancellation passes through it: there, the component may be gone.
    template <class T>
    void Run(engine::Task<T> task) {
        engine::Run(std::move(task), this->DestroyCancellationToken());
    }
};

using ScreenComponent = ScreenComponentOn<>;
