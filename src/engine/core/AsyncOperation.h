#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The progress of work the frame loop finishes later, such as a scene load.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    // 0 until done, then 1.
    float Progress() const { return _done ? 1.0f : _progress; }
    // Runs once when the operation completes, in registration order; at once when it already has.
    void OnCompleted(std::function<void()> callback);

    // For the code that performs the work.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    bool _done = false;
    float _progress = 0;
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace engine
