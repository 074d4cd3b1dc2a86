#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"

// The base of a screen's views, presenters and dialogs: what they subscribe to ends with them.
class ScreenComponent : public engine::Component {
protected:
    // Subscribes onNext to a stream (an Observable, a Subject or a reactive property) until this
    // component is destroyed. The handle may be disposed earlier.
    template <class Source, class F>
    engine::Subscription Subscribe(const Source& source, F&& onNext) {
        engine::Subscription subscription = engine::ToObservable(source).Subscribe(std::forward<F>(onNext));
        subscription.AddTo(DestroyCancellationToken());
        return subscription;
    }
};
