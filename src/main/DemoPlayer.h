#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

// What the demo came to, for the program's exit status once the run has ended.
struct DemoResult {
    bool reachedEnd = false;
    // Why the demo stopped short; empty while it runs and once it reached its end.
    std::string reason;
    // The exceptions the engine and the tasks reported, and the first of them.
    int exceptions = 0;
    std::string firstException;

    // From now until the engine is reset, what the engine and the tasks report is counted into `result`
    // and still told as their defaults tell it.
    static void WatchReports(const std::shared_ptr<DemoResult>& result);
    // Why the demo failed, in one line: it stopped short of its end, or an exception was reported on
    // the way; none when it reached its end cleanly.
    std::optional<std::string> Failure() const;
};

// The program's demo run (`game --demo`): a player who taps through the road from a fresh install to
// the home screen as a newcomer would. It taps the title, reads and agrees to the terms of use, closes
// every message with its OK, accepts the download of the bundles and waits for it, and stops the program
// once the home screen has settled, or when the road leads nowhere (the title tapped three times in vain,
// or two minutes gone). It taps through the touch input as a finger does, one tap at a time once nothing
// moves on screen, and logs each tap.
class DemoPlayer final : public engine::Component {
public:
    static constexpr const char* ObjectName = "DemoPlayer";

    explicit DemoPlayer(std::shared_ptr<DemoResult> result) : _result(std::move(result)) {}
    static constexpr int32_t MaxTitleTaps = 3;
    static constexpr int64_t MaxFrames = 60 * 120;
    // Frames between the end of one tap and the next look at the screen.
    static constexpr int32_t Pause = 30;

protected:
    void Update() override;

private:
    void Act();
    void Tap(engine::RectTransform* rect, const std::string& what);
    // Logs why the demo ends and stops the program; every stop but the one at home is a road stopped
    // short.
    void Stop(const std::string& why, bool reachedEnd = false);

    int64_t _frames = 0;
    int32_t _wait = Pause;
    bool _fingerDown = false;
    int32_t _titleTaps = 0;
    bool _termsRead = false;
    int64_t _homeFrames = -1;
    bool _stopped = false;
    std::shared_ptr<DemoResult> _result;
};
