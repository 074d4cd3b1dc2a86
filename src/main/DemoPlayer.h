#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

// The program's demo run (`game --demo`): a player who taps through the road from a fresh install to
// the home screen as a newcomer would. It taps the title, reads and agrees to the terms of use, closes
// every message with its OK, and stops the program once the home screen has settled, or when the road
// leads nowhere (the title tapped three times in vain, or two minutes gone). It taps through the
// touch input as a finger does, one tap at a time once nothing moves on screen, and logs each tap.
class DemoPlayer final : public engine::Component {
public:
    static constexpr const char* ObjectName = "DemoPlayer";
    static constexpr int32_t MaxTitleTaps = 3;
    static constexpr int64_t MaxFrames = 60 * 120;
    // Frames between the end of one tap and the next look at the screen.
    static constexpr int32_t Pause = 30;

protected:
    void Update() override;

private:
    void Act();
    void Tap(engine::RectTransform* rect, const std::string& what);
    void Stop(const std::string& why);

    int64_t _frames = 0;
    int32_t _wait = Pause;
    bool _fingerDown = false;
    int32_t _titleTaps = 0;
    bool _termsRead = false;
    int64_t _homeFrames = -1;
    bool _stopped = false;
};
