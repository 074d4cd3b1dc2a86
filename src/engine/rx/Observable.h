#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/Subscription.h"

namespace engine {

// The value of a stream that only says "it happened".
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
class Observable;

namespace detail {

// Accepts a callback taking the value, or, for a stream of Unit, one taking nothing.
template <class T, class F>
std::function<void(const T&)> MakeOnNext(F&& onNext) {
    if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(onNext));
    } else {
        static_assert(std::is_same_v<T, Unit> && std::is_invocable_v<std::decay_t<F>&>,
                      "a subscriber takes the stream's value (or nothing, for a stream of Unit)");
        return [fn = std::forward<F>(onNext)](const T&) mutable { fn(); };
    }
}

template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {};

}  // namespace detail

// Any stream as one type: what Subject, ReactiveProperty and the operators hand out.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Subscription(std::function<void(const T&)>, std::function<void()>)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    // An observable made by the default constructor never delivers anything.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        if (!_subscribe) return {};
        return _subscribe(detail::MakeOnNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
    }

    // Each value mapped through `map`.
    template <class F>
    auto Select(F map) const {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        auto source = *this;
        return Observable<R>(
            [source, map](std::function<void(const R&)> onNext, std::function<void()> onCompleted) {
                return source.Subscribe([map, onNext](const T& value) mutable { onNext(map(value)); },
                                        std::move(onCompleted));
            });
    }

    // Only the values for which `keep` holds.
    template <class F>
    Observable<T> Where(F keep) const {
        auto source = *this;
        return Observable<T>(
            [source, keep](std::function<void(const T&)> onNext, std::function<void()> onCompleted) {
                return source.Subscribe(
                    [keep, onNext](const T& value) mutable {
                        if (keep(value)) onNext(value);
                    },
                    std::move(onCompleted));
            });
    }

private:
    SubscribeFn _subscribe;
};

// An Observable as it is, or the stream of a Subject or a reactive property.
template <class S>
auto ToObservable(const S& source) {
    if constexpr (detail::IsObservable<S>::value) {
        return source;
    } else {
        return source.AsObservable();
    }
}

// Subscribes onNext to a stream (an Observable, a Subject or a reactive property) until the first of the
// tokens is cancelled: what the screens' bases tie their subscriptions to. The handle may be disposed
// earlier.
template <class Source, class F, class... Tokens>
Subscription SubscribeUntil(const Source& source, F&& onNext, const Tokens&... tokens) {
    Subscription subscription = ToObservable(source).Subscribe(std::forward<F>(onNext));
    (subscription.AddTo(tokens), ...);
    return subscription;
}

template <class S>
using ObservedType = typename S::ValueType;

// Every value of every source, as each arrives; completes once all sources have completed.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](std::function<void(const T&)> onNext,
                                                        std::function<void()> onCompleted) {
        struct State {
            std::size_t running = 0;
            std::vector<Subscription> inner;
        };
        auto state = std::make_shared<State>();
        state->running = sources.size();
        // The sources' callbacks own the state, so the merge lives on when its handle is dropped.
        auto sourceDone = [state, onCompleted] {
            if (state->running > 0 && --state->running == 0 && onCompleted) onCompleted();
        };
        Subscription merged([state] {
            auto inner = std::move(state->inner);
            for (auto& sub : inner) sub.Dispose();
        });
        for (const auto& source : sources) {
            if (merged.IsDisposed()) break;
            state->inner.push_back(source.Subscribe(onNext, sourceDone));
        }
        if (sources.empty() && onCompleted) onCompleted();
        return merged;
    });
}

template <class First, class... Rest>
auto Merge(const First& first, const Rest&... rest) {
    using T = ObservedType<First>;
    return Merge(std::vector<Observable<T>>{ToObservable(first), Observable<T>(ToObservable(rest))...});
}

// The result of `combine` over the latest value of each source, published whenever any source delivers,
// once every source has delivered at least once. Reactive properties deliver at subscription, so a
// combination of properties has its value at once.
template <class F, class... S>
auto CombineLatest(F combine, const S&... sources) {
    using R = std::decay_t<std::invoke_result_t<F&, const ObservedType<S>&...>>;
    auto observables = std::make_tuple(ToObservable(sources)...);
    return Observable<R>(
        [combine, observables](std::function<void(const R&)> onNext, std::function<void()> onCompleted) {
            struct State {
                std::tuple<std::optional<ObservedType<S>>...> latest;
                std::size_t running = sizeof...(S);
                std::vector<Subscription> inner;
            };
            auto state = std::make_shared<State>();
            // The sources' callbacks own the state, so the combination lives on when its handle is dropped.
            auto emit = [state, combine, onNext]() mutable {
                bool ready =
                    std::apply([](const auto&... slot) { return (slot.has_value() && ...); }, state->latest);
                if (!ready) return;
                R value = std::apply([&](const auto&... slot) { return combine(*slot...); }, state->latest);
                onNext(value);
            };
            auto sourceDone = [state, onCompleted] {
                if (state->running > 0 && --state->running == 0 && onCompleted) onCompleted();
            };
            Subscription combined([state] {
                auto inner = std::move(state->inner);
                for (auto& sub : inner) sub.Dispose();
            });
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (state->inner.push_back(std::get<I>(observables)
                                            .Subscribe(
                                                [state, emit](const auto& value) mutable {
                                                    std::get<I>(state->latest) = value;
                                                    emit();
                                                },
                                                sourceDone)),
                 ...);
            }
            (std::index_sequence_for<S...>{});
            return combined;
        });
}

}  // namespace engine
