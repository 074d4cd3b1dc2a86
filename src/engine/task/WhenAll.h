#pragma once

#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

namespace detail {

// Remembers the first failure in argument order; a fault outranks a cancellation, and further faults,
// which no caller can see, go to the unobserved-exception reporter.
class WhenAllFailures {
public:
    void Add(std::exception_ptr error) {
        bool canceled = IsCancellation(error);
        if (canceled) {
            if (!_firstCancel) _firstCancel = error;
        } else if (!_firstFault) {
            _firstFault = error;
        } else {
            ReportUnobservedException(error);
        }
    }
    void ThrowIfAny() const {
        if (_firstFault) std::rethrow_exception(_firstFault);
        if (_firstCancel) std::rethrow_exception(_firstCancel);
    }

private:
    static bool IsCancellation(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    std::exception_ptr _firstFault;
    std::exception_ptr _firstCancel;
};

template <class T>
Task<void> AwaitCollecting(Task<T>& task, WhenAllFailures& failures) {
    try {
        co_await task;
    } catch (...) {
        failures.Add(std::current_exception());
    }
}

template <class T>
using WhenAllSlot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

}  // namespace detail

// Ends when every task has ended: with their results in order, or with the first failure once all have
// ended. To stop waiting early, await it WithCancellation(token); the tasks themselves go on.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    detail::WhenAllFailures failures;
    for (auto& task : tasks) co_await detail::AwaitCollecting(task, failures);
    failures.ThrowIfAny();
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (auto& task : tasks) results.push_back(std::move(task.Result()));
        co_return results;
    }
}

// Over tasks of any result types: no result when all are Task<void>, else a tuple with std::monostate
// in the place of each void.
template <class... Ts>
auto WhenAll(Task<Ts>... tasks)
    -> Task<std::conditional_t<(std::is_void_v<Ts> && ...), void, std::tuple<detail::WhenAllSlot<Ts>...>>> {
    detail::WhenAllFailures failures;
    (co_await detail::AwaitCollecting(tasks, failures), ...);
    failures.ThrowIfAny();
    if constexpr (!(std::is_void_v<Ts> && ...)) {
        auto slot = []<class T>(Task<T>& task) -> detail::WhenAllSlot<T> {
            if constexpr (std::is_void_v<T>) {
                return {};
            } else {
                return std::move(task.Result());
            }
        };
        co_return std::tuple<detail::WhenAllSlot<Ts>...>(slot(tasks)...);
    }
}

}  // namespace engine
