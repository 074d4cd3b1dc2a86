/*
 * Keeps one log of audio calls for the process. Sources and mixers pass their events to Record,
 * which drops them unless listening is on, and otherwise stamps and appends them in call order.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Engine reset empties the log but leaves this switch as it is.
bool g_listening = false;

std::vector<AudioEvent>& Log() {
    static std::vector<AudioEvent> log = [] {
        Engine::Instance().AddResetHook([] { Log().clear(); });
        return std::vector<AudioEvent>{};
    }();
    return log;
}

}  // namespace

const char* ToString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::PlayOneShot:
            return "PlayOneShot";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::UnPause:
            return "UnPause";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::SetFloat:
            return "SetFloat";
        case AudioEventKind::ClearFloat:
            return "ClearFloat";
    }
    return "?";
}

const std::vector<AudioEvent>& AudioRecorder::Events() {
    return Log();
}

void AudioRecorder::Clear() {
    Log().clear();
}

void AudioRecorder::Listen(bool on) {
    // Switching off keeps the events already logged; only new ones are dropped.
    g_listening = on;
}

bool AudioRecorder::Listening() {
    return g_listening;
}

void AudioRecorder::Record(AudioEvent event) {
    if (!g_listening) return;
    Time& time = Engine::Instance().GetTime();
    // The stamps overwrite whatever the caller put in these two fields. Calls within one frame
    // share a frame number, so their order in the log tells them apart.
    event.frame = time.FrameCount();
    event.time = time.UnscaledTime();
    Log().push_back(std::move(event));
}

}  // namespace engine
